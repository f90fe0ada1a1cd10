# The Debian package gedconv_VERSION_ARCH.deb, made by CPack (cpack -G DEB
# in the build folder): the programs in /usr/bin, their manual pages, and
# in /usr/share/doc/gedconv the copyright file (the LICENSE in Debian's
# machine-readable form) and a changelog made from CHANGES.md. Its
# dependencies are worked out from the programs by dpkg-shlibdeps.
# The address is a stand-in (example.org is reserved for that) until the
# project has one of its own: a release names the real one with
# -DGEDCONV_PACKAGE_MAINTAINER="Name <address>".
set(GEDCONV_PACKAGE_MAINTAINER "The GEDCONV authors <gedconv@example.org>"
    CACHE STRING "The Maintainer field of the Debian package and its changelog")

set(debian_dir ${CMAKE_BINARY_DIR}/debian)

# The license text as a field of the copyright file: each line indented by
# one blank, an empty line written as " .".
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
string(REGEX REPLACE "\n$" "" license "${license}")
string(REPLACE "\n\n" "\n.\n" license "${license}")
string(REPLACE "\n" "\n " license "${license}")
set(GEDCONV_LICENSE_TEXT " ${license}")
configure_file(${PROJECT_SOURCE_DIR}/packaging/debian/copyright ${debian_dir}/copyright @ONLY)

find_program(GEDCONV_GZIP gzip REQUIRED)
set(changelog ${debian_dir}/changelog.gz)
add_custom_command(
  OUTPUT ${changelog}
  COMMAND ${CMAKE_COMMAND} -DCHANGES=${PROJECT_SOURCE_DIR}/CHANGES.md -DOUT=${debian_dir}/changelog
          -DPACKAGE=gedconv "-DMAINTAINER=${GEDCONV_PACKAGE_MAINTAINER}" -P
          ${PROJECT_SOURCE_DIR}/cmake/debian_changelog.cmake
  COMMAND ${GEDCONV_GZIP} -9nf ${debian_dir}/changelog
  DEPENDS ${PROJECT_SOURCE_DIR}/CHANGES.md ${PROJECT_SOURCE_DIR}/cmake/debian_changelog.cmake
  COMMENT "Writing the Debian changelog from CHANGES.md"
  VERBATIM)
add_custom_target(debian_changelog ALL DEPENDS ${changelog})
install(FILES ${debian_dir}/copyright ${changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME gedconv)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "${GEDCONV_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${GEDCONV_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "rescue old DOS genealogy data into GEDCOM")
# The long description, which CPack puts after the summary.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Console converters that read the data files of old DOS genealogy
programs and write GEDCOM as PAF 2.1 wrote it: stxged reads Stirpex card
files, cogged Cognata card files and arbged the Arbolix file set. The
companion gedmodern turns their files into GEDCOM 5.5.1 in UTF-8 for
today's genealogy programs, and gedconv finds the old files in a folder
and rescues each with the right converter and gedmodern in one step.")
include(CPack)
