# The few kinds of target this project has. Each takes its sources from the folder that calls it, so adding a file
# needs no change here. WIDGETS marks a target that shows something; all others link no widgets.

include(GoogleTest)

# Off, every source compiles alone, which shows whether each includes what it uses.
option(VUR_BATCHES "Compile the BATCHED folders ten sources at a time" ON)

# One precompiled header for each kind of target, compiled once and shared.
function(vur_precompiled_header name)
    cmake_parse_arguments(ARG "" "" "HEADERS;USES" ${ARGN})
    set(source ${PROJECT_BINARY_DIR}/${name}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "")
    add_library(${name} OBJECT EXCLUDE_FROM_ALL ${source})
    target_link_libraries(${name} PRIVATE ${ARG_USES})
    list(TRANSFORM ARG_HEADERS REPLACE "(.+)" "<\\1>")
    target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
endfunction()

set(core_headers algorithm array chrono functional map memory mutex optional span stop_token variant vector
    QCoreApplication QDateTime QDir QHash QJsonArray QJsonObject QLoggingCategory QPointer QRegularExpression QSet QUrl)
set(widget_headers ${core_headers} QAction QApplication QBoxLayout QCheckBox QComboBox QDialog QLabel QLineEdit QMenu
    QPainter QPushButton QToolButton QtEvents)
vur_precompiled_header(pch_core HEADERS ${core_headers} USES Qt6::Core)
vur_precompiled_header(pch_widgets HEADERS ${widget_headers} USES Qt6::Widgets)
vur_precompiled_header(pch_core_tests HEADERS ${core_headers} gtest/gtest.h USES Qt6::Core GTest::gtest)
# <QTest> differs with and without Qt Network, so all widget tests link it.
vur_precompiled_header(pch_widgets_tests HEADERS ${widget_headers} QTest gtest/gtest.h
    USES Qt6::Network Qt6::Widgets Qt6::Test GTest::gtest)

# Gives a target its sources (SOURCES, or all below the calling folder but EXCLUDE), libraries and precompiled header.
# NEEDS names targets that it does not link but starts or reads when it runs. BATCHED compiles several sources
# as one, for the upper floors, where each would spend most of its time on the same headers.
function(vur_configure_target target)
    cmake_parse_arguments(ARG "WIDGETS;TESTING;BATCHED" "EXCLUDE" "SOURCES;USES;NEEDS" ${ARGN})
    if(NOT ARG_SOURCES)
        file(GLOB_RECURSE ARG_SOURCES CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *.cpp *.h)
    endif()
    if(ARG_EXCLUDE)
        list(FILTER ARG_SOURCES EXCLUDE REGEX ${ARG_EXCLUDE})
    endif()
    target_sources(${target} PRIVATE ${ARG_SOURCES})
    set_target_properties(${target} PROPERTIES AUTOMOC ON)

    set(pch pch_core)
    target_link_libraries(${target} PUBLIC Qt6::Core ${ARG_USES})
    if(ARG_WIDGETS)
        set(pch pch_widgets)
        target_link_libraries(${target} PUBLIC Qt6::Widgets)
    endif()
    if(ARG_TESTING)
        string(APPEND pch _tests)
        target_link_libraries(${target} PUBLIC GTest::gtest "$<$<BOOL:${ARG_WIDGETS}>:Qt6::Network;Qt6::Test>")
    endif()
    target_precompile_headers(${target} REUSE_FROM ${pch})
    if(ARG_BATCHED AND VUR_BATCHES)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 10)
        # GCC takes the members of a batch for headers, whose classes may have no field from an anonymous namespace.
        target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
    endif()
    if(ARG_NEEDS)
        add_dependencies(${target} ${ARG_NEEDS})
    endif()
endfunction()

# A folder of src/. What it USES must already be defined, which keeps every folder above the floors it stands on.
function(vur_library name)
    cmake_parse_arguments(ARG "WIDGETS;TESTING;BATCHED" "EXCLUDE" "SOURCES;USES;NEEDS" ${ARGN})
    foreach(used IN LISTS ARG_USES)
        if(NOT ARG_TESTING AND NOT TARGET ${used})
            message(FATAL_ERROR "${name} uses ${used}, which is not on a lower floor")
        endif()
    endforeach()
    add_library(${name} STATIC)
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    vur_configure_target(${name} ${ARGN})
endfunction()

# Refuses, as soon as it is linked, a program or plug-in that the loader would not start.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
function(vur_check_loads target)
    add_custom_command(TARGET ${target} POST_BUILD VERBATIM
        COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/cmake/check_relro.py $<TARGET_FILE:${target}>)
endfunction()

function(vur_executable name)
    add_executable(${name})
    vur_configure_target(${name} ${ARGN})
    vur_check_loads(${name})
endfunction()

# The tests of one folder: the program FOLDER_tests, labelled FOLDER.
function(vur_tests folder)
    cmake_parse_arguments(ARG "WIDGETS" "" "" ${ARGN})
    vur_executable(${folder}_tests TESTING ${ARGN})
    target_link_libraries(${folder}_tests PRIVATE $<IF:$<BOOL:${ARG_WIDGETS}>,test_main_widgets,test_main_core>)
    gtest_discover_tests(${folder}_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
        TEST_PREFIX ${folder}. PROPERTIES LABELS ${folder} TIMEOUT 300)
endfunction()

# The benchmarks whose figures begin with one prefix: the program PREFIX_bench.
function(vur_benchmark prefix)
    vur_executable(${prefix}_bench ${ARGN})
    target_link_libraries(${prefix}_bench PRIVATE bench_support)
endfunction()

# A target that copies files, given as patterns from the project's root, to the same place in the program folder.
function(vur_ship name)
    list(TRANSFORM ARGN PREPEND ${PROJECT_SOURCE_DIR}/)
    file(GLOB files CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} ${ARGN})
    foreach(file IN LISTS files)
        add_custom_command(OUTPUT ${VUR_PROGRAM_DIR}/${file} DEPENDS ${PROJECT_SOURCE_DIR}/${file}
            COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/${file} ${VUR_PROGRAM_DIR}/${file})
        list(APPEND shipped ${VUR_PROGRAM_DIR}/${file})
    endforeach()
    add_custom_target(${name} ALL DEPENDS ${shipped})
endfunction()

# Adds every folder directly below the given one that has a build file.
function(vur_add_subdirectories parent)
    file(GLOB build_files CONFIGURE_DEPENDS ${parent}/*/CMakeLists.txt)
    foreach(build_file IN LISTS build_files)
        cmake_path(GET build_file PARENT_PATH folder)
        add_subdirectory(${folder})
    endforeach()
endfunction()
