# The ZIP for Windows: `cpack -G ZIP` in the build folder (the package step of
# the windows preset) writes fernwick-<version>-windows-x64.zip, one folder of
# that name holding
# - Fernwick.exe and fernwick-cli.exe, each a single file;
# - README.md and the project's licence (LICENSE.txt);
# - the manual pages as plain text (fernwick.txt, fernwick-cli.txt);
# - for the Qt linked into Fernwick.exe: its licence, the LGPL 3.0 with the
#   GPL 3.0 it extends, and Qt-SOURCE.txt, which says which source it was
#   built from, where that source is, and how.
# Included by cmake/Packaging.cmake in a Windows build.

set(_fernwick_windows_dir ${CMAKE_BINARY_DIR}/packaging/windows)
file(MAKE_DIRECTORY ${_fernwick_windows_dir})

install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION .)
if(EXISTS ${PROJECT_SOURCE_DIR}/LICENSE)
    install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
endif()

# The manual pages, with the version written in as on Linux, set as plain text
# by groff: no bold, underline or other overstriking, which Notepad would show
# as stray characters.
find_program(FERNWICK_GROFF groff)
set(_fernwick_text_pages "")
foreach(_program IN ITEMS fernwick fernwick-cli)
    if(NOT TARGET ${_program})
        continue()
    endif()
    set(_page ${_fernwick_windows_dir}/${_program}.1)
    configure_file(${PROJECT_SOURCE_DIR}/docs/man/${_program}.1.in ${_page} @ONLY)
    if(NOT FERNWICK_GROFF)
        message(WARNING "No groff (groff-base): the ZIP is made without the manual pages")
        continue()
    endif()
    add_custom_command(OUTPUT ${_fernwick_windows_dir}/${_program}.txt
        COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8
            ${FERNWICK_GROFF} -k -man -Tutf8 -P-cbou ${_page} > ${_fernwick_windows_dir}/${_program}.txt
        DEPENDS ${_page}
        COMMENT "Setting the manual page of ${_program} as text"
        VERBATIM)
    list(APPEND _fernwick_text_pages ${_fernwick_windows_dir}/${_program}.txt)
endforeach()
if(_fernwick_text_pages)
    add_custom_target(fernwick_text_pages ALL DEPENDS ${_fernwick_text_pages})
    install(FILES ${_fernwick_text_pages} DESTINATION .)
endif()

# Qt's licence and the account of its build, which packaging/windows/build-qt.sh
# leaves in the Qt it installs.
if(FERNWICK_QT_PREFIX AND EXISTS ${FERNWICK_QT_PREFIX}/fernwick-qt-build.txt)
    foreach(_licence IN ITEMS LGPL-3.0-only GPL-3.0-only)
        if(NOT EXISTS ${FERNWICK_QT_PREFIX}/licenses/${_licence}.txt)
            message(FATAL_ERROR "${FERNWICK_QT_PREFIX}/licenses has no ${_licence}.txt: "
                "build it again with packaging/windows/build-qt.sh")
        endif()
        install(FILES ${FERNWICK_QT_PREFIX}/licenses/${_licence}.txt
            DESTINATION . RENAME Qt-${_licence}.txt)
    endforeach()
    file(READ ${FERNWICK_QT_PREFIX}/fernwick-qt-build.txt FERNWICK_QT_BUILD)
    # Its first line: "Qt <the source package's version> for 64-bit Windows …".
    if(NOT FERNWICK_QT_BUILD MATCHES "^Qt ([^ \n]+) ")
        message(FATAL_ERROR "${FERNWICK_QT_PREFIX}/fernwick-qt-build.txt names no version")
    endif()
    set(FERNWICK_QT_PACKAGE_VERSION ${CMAKE_MATCH_1})
    string(REPLACE "+" "%2B" FERNWICK_QT_PACKAGE_VERSION_URL "${FERNWICK_QT_PACKAGE_VERSION}")
    configure_file(${CMAKE_CURRENT_LIST_DIR}/Qt-SOURCE.txt.in
        ${_fernwick_windows_dir}/Qt-SOURCE.txt @ONLY)
    install(FILES ${_fernwick_windows_dir}/Qt-SOURCE.txt DESTINATION .)
endif()

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME fernwick)
set(CPACK_PACKAGE_VENDOR "The Fernwick developers")
set(CPACK_PACKAGE_FILE_NAME fernwick-${PROJECT_VERSION}-windows-x64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
