# The Windows package: the programs at the top of the zip beside a short
# README.txt for Windows users, the license and the manual pages as plain
# UTF-8 text, all with CR LF line ends (for any Windows text viewer),
# packed by CPack into gedconv-VERSION-windows.zip in the build folder.
# Unzipped into a folder, the programs lie right in it.
find_program(GEDCONV_GROFF groff REQUIRED)

set(windows_text_dir ${CMAKE_BINARY_DIR}/windows-text)
set(windows_texts)
foreach(program IN LISTS GEDCONV_PROGRAMS)
  set(page ${PROJECT_SOURCE_DIR}/man/${program}.1)
  set(text ${windows_text_dir}/${program}.txt)
  # Plain text: no escape sequences, no overstrikes for bold or underline.
  add_custom_command(
    OUTPUT ${text}
    COMMAND ${CMAKE_COMMAND} -DGROFF=${GEDCONV_GROFF} -DPAGE=${page} -DTEXT=${text} -P
            ${PROJECT_SOURCE_DIR}/cmake/windows_text.cmake
    DEPENDS ${page} ${PROJECT_SOURCE_DIR}/cmake/windows_text.cmake
    COMMENT "Rendering ${program}.1 as text")
  list(APPEND windows_texts ${text})
endforeach()
# The texts that are not manual pages are written with CR LF line ends
# here; the sources keep LF.
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/README.txt ${windows_text_dir}/README.txt
               @ONLY NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${windows_text_dir}/LICENSE.txt @ONLY
               NEWLINE_STYLE CRLF)
add_custom_target(windows_texts ALL DEPENDS ${windows_texts})
install(FILES ${windows_texts} ${windows_text_dir}/README.txt ${windows_text_dir}/LICENSE.txt
        DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME gedconv)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME gedconv-${PROJECT_VERSION}-windows)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_STRIP_FILES ON)
include(CPack)
