# What a Linux desktop gets besides the programs, and the Debian package that
# carries it all: the AppStream metadata, the manual pages and the copyright
# file are installed here; the programs, the icon and the desktop file by their
# own folders. `cpack -G DEB` in the build folder writes fernwick_<version>_<arch>.deb.
#
# Included last from the top-level CMakeLists.txt, when every program target
# exists, so that each part is packaged only when its program is built.

include(GNUInstallDirs)

# The component identity and the addresses in the metadata. The address is a
# placeholder until the project has a home page: software centres show the
# screenshot from under it.
set(FERNWICK_APPSTREAM_ID "org.fernwick.fernwick" CACHE STRING
    "The AppStream component id, and the name of the installed metainfo file")
set(FERNWICK_PROJECT_URL "https://fernwick.example.org" CACHE STRING
    "The project's home page; the metadata's screenshot is docs/screenshot.png under it")
set(FERNWICK_PACKAGE_CONTACT "The Fernwick developers <fernwick@example.org>" CACHE STRING
    "The maintainer named in the Debian package")
# The day PROJECT_VERSION was released: change the two together.
set(FERNWICK_RELEASE_DATE "2026-12-24")
set(FERNWICK_DESKTOP_ID fernwick.desktop)

if(WIN32)
    # A Windows build carries its metadata in each program's resource script.
    return()
endif()

set(_fernwick_packaging_dir ${CMAKE_BINARY_DIR}/packaging)

# The AppStream metadata names the programs the package provides.
set(FERNWICK_PROVIDED_BINARIES "")
foreach(_program IN ITEMS fernwick fernwick-cli)
    if(TARGET ${_program})
        string(APPEND FERNWICK_PROVIDED_BINARIES "    <binary>${_program}</binary>\n")
    endif()
endforeach()
string(STRIP "${FERNWICK_PROVIDED_BINARIES}" FERNWICK_PROVIDED_BINARIES)
set(FERNWICK_METAINFO_FILE
    ${_fernwick_packaging_dir}/${FERNWICK_APPSTREAM_ID}.metainfo.xml CACHE INTERNAL
    "The AppStream metadata, as installed")
if(TARGET fernwick)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/fernwick.metainfo.xml.in
        ${FERNWICK_METAINFO_FILE} @ONLY)
    install(FILES ${FERNWICK_METAINFO_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    set(FERNWICK_DESKTOP_FILE ${PROJECT_SOURCE_DIR}/src/ui/resources/${FERNWICK_DESKTOP_ID}
        CACHE INTERNAL "The desktop file, as installed")
endif()

# The manual pages, one for each program built, with the version written in
# and compressed as Debian installs them.
find_program(FERNWICK_GZIP gzip)
set(FERNWICK_MAN_PAGES "" CACHE INTERNAL "The manual pages built, uncompressed")
set(_fernwick_man_archives "")
foreach(_program IN ITEMS fernwick fernwick-cli)
    if(NOT TARGET ${_program})
        continue()
    endif()
    set(_page ${_fernwick_packaging_dir}/man/${_program}.1)
    configure_file(${PROJECT_SOURCE_DIR}/docs/man/${_program}.1.in ${_page} @ONLY)
    list(APPEND FERNWICK_MAN_PAGES ${_page})
    if(FERNWICK_GZIP)
        # -n leaves the name and time out, so that the same page compresses
        # to the same bytes.
        add_custom_command(OUTPUT ${_page}.gz
            COMMAND ${FERNWICK_GZIP} -9 -n -k -f ${_page}
            DEPENDS ${_page}
            COMMENT "Compressing the manual page of ${_program}"
            VERBATIM)
        list(APPEND _fernwick_man_archives ${_page}.gz)
        install(FILES ${_page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    else()
        install(FILES ${_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    endif()
endforeach()
set(FERNWICK_MAN_PAGES ${FERNWICK_MAN_PAGES} CACHE INTERNAL "The manual pages built, uncompressed")
if(_fernwick_man_archives)
    add_custom_target(fernwick_man_pages ALL DEPENDS ${_fernwick_man_archives})
endif()

# The copyright file: the licence's text when the project has one.
if(EXISTS ${PROJECT_SOURCE_DIR}/LICENSE)
    # Its first line names it; every line is indented one space, and an empty
    # line becomes " .", as the copyright format wants.
    file(READ ${PROJECT_SOURCE_DIR}/LICENSE _licence)
    string(STRIP "${_licence}" _licence)
    string(REGEX MATCH "^[^\n]*" FERNWICK_LICENSE_NAME "${_licence}")
    # "MIT License" is the licence the copyright format calls "MIT".
    string(REGEX REPLACE " [Ll]icen[cs]e$" "" FERNWICK_LICENSE_NAME "${FERNWICK_LICENSE_NAME}")
    string(REGEX REPLACE "\n[ \t]*\n" "\n.\n" _licence "${_licence}")
    string(REGEX REPLACE "\n[ \t]*\n" "\n.\n" _licence "${_licence}")
    string(REPLACE "\n" "\n " _licence "${_licence}")
    set(FERNWICK_LICENSE_TEXT " ${_licence}")
else()
    set(FERNWICK_LICENSE_NAME "none chosen yet")
    string(CONCAT FERNWICK_LICENSE_TEXT
        " The owners of Fernwick have not chosen a licence yet. Until they do, no\n"
        " licence is granted beyond what the law allows without one.")
endif()
set(CPACK_PACKAGE_CONTACT "${FERNWICK_PACKAGE_CONTACT}")
configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright.in
    ${_fernwick_packaging_dir}/copyright @ONLY)
# In the package's own folder, as Debian has it: share/doc/fernwick.
install(FILES ${_fernwick_packaging_dir}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/fernwick)

# The Debian package: one package with both programs, its dependencies found
# from the programs' libraries by dpkg-shlibdeps (from dpkg-dev).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME fernwick)
set(CPACK_PACKAGE_VENDOR "The Fernwick developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for the wild encounters of Diamond, Pearl and Platinum")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${FERNWICK_PROJECT_URL}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# CPack puts the summary first and marks the empty line between paragraphs.
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Fernwick opens the encounter archive of Pokemon Diamond, Pearl or Platinum,\n"
    "or the game's ROM, and edits the encounter rates, species and levels of\n"
    "each of its 183 routes in a window; a save rewrites only that route's\n"
    "encounter fields, in place.")
if(TARGET fernwick-cli)
    string(APPEND CPACK_DEBIAN_PACKAGE_DESCRIPTION
        "\n\n"
        "fernwick-cli lists, shows, exports, imports, finds and compares routes\n"
        "from the command line, with JSON for scripts.")
endif()
include(CPack)
