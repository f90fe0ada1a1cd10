# The Windows package: the four programs beside the README and the manual
# pages as plain UTF-8 text with CR LF line ends (for any Windows text viewer),
# packed by CPack into gedconv-windows.zip in the build folder.
find_program(GEDCONV_GROFF groff REQUIRED)

set(windows_text_dir ${CMAKE_BINARY_DIR}/windows-text)
set(windows_texts)
foreach(page IN ITEMS man/stxged.1 man/cogged.1 man/arbged.1 man/gedmodern.1)
  get_filename_component(name ${page} NAME_WE)
  set(text ${windows_text_dir}/${name}.txt)
  # Plain text: no escape sequences, no overstrikes for bold or underline.
  add_custom_command(
    OUTPUT ${text}
    COMMAND ${CMAKE_COMMAND} -DGROFF=${GEDCONV_GROFF} -DPAGE=${PROJECT_SOURCE_DIR}/${page}
            -DTEXT=${text} -P ${PROJECT_SOURCE_DIR}/cmake/windows_text.cmake
    DEPENDS ${PROJECT_SOURCE_DIR}/${page} ${PROJECT_SOURCE_DIR}/cmake/windows_text.cmake
    COMMENT "Rendering ${name}.1 as text")
  list(APPEND windows_texts ${text})
endforeach()
set(readme_text ${windows_text_dir}/README.txt)
add_custom_command(
  OUTPUT ${readme_text}
  COMMAND ${CMAKE_COMMAND} -DPAGE=${PROJECT_SOURCE_DIR}/README.md -DTEXT=${readme_text}
          -P ${PROJECT_SOURCE_DIR}/cmake/windows_text.cmake
  DEPENDS ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/cmake/windows_text.cmake
  COMMENT "Copying the README as text")
list(APPEND windows_texts ${readme_text})
add_custom_target(windows_texts ALL DEPENDS ${windows_texts})
install(FILES ${windows_texts} DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME gedconv)
set(CPACK_PACKAGE_FILE_NAME gedconv-windows)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
