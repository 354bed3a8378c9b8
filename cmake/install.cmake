# The program is installed with its folder, in which it looks for its data; a link puts it on the PATH.

set(program_folder lib/vur-rido)
install(TARGETS vur DESTINATION ${program_folder})
install(DIRECTORY ${VUR_PROGRAM_DIR}/data ${VUR_PROGRAM_DIR}/lang DESTINATION ${program_folder})

file(CREATE_LINK ../${program_folder}/vur ${PROJECT_BINARY_DIR}/vur-rido SYMBOLIC)
install(FILES ${PROJECT_BINARY_DIR}/vur-rido DESTINATION bin)

install(FILES resources/vur-rido.desktop DESTINATION share/applications)
install(FILES resources/app_icon.svg DESTINATION share/icons/hicolor/scalable/apps RENAME vur-rido.svg)

# The licence of the postal positions asks that their sources travel with them.
install(FILES data/README.md DESTINATION share/doc/vur-rido RENAME data-sources.md)
