# How everything is compiled and linked.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

# The program folder: executables side by side with lang/ and data/, just as they are installed.
set(VUR_PROGRAM_DIR ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${VUR_PROGRAM_DIR})

add_compile_options(-Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Wno-missing-field-initializers -Werror)

set(VUR_SANITIZERS "" CACHE STRING "Sanitizers to build with, as given to -fsanitize")
if(VUR_SANITIZERS)
    add_compile_options(-fsanitize=${VUR_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${VUR_SANITIZERS})
endif()

# lld: as fast as mold, and without the fault of mold before 2.4 that can leave the range made read-only after
# relocation on a page no segment maps, where the loader refuses to start the program. check_relro.py sees to it.
add_link_options(-fuse-ld=lld)

# Relative paths let several checkouts share one cache, precompiled headers included.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 CCACHE_INODECACHE=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
    add_compile_options($<$<CXX_COMPILER_ID:GNU>:-fpch-preprocess>)
endif()
