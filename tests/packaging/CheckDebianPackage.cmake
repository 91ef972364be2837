# Builds the Debian package with cpack in the build folder, as a user would,
# and checks it as dpkg sees it:
#   cmake -DBUILD_DIR=… -DCPACK=cpack -DDPKG_DEB=dpkg-deb -DGZIP=gzip
#         -DPACKAGE=fernwick -DVERSION=1.1 -DEXPECTED=<paths> -DPROGRAMS=<names>
#         -DDEPENDS=<package names> -DMAN_PAGES=<built pages>
#         [-DAPPSTREAMCLI=appstreamcli] -P CheckDebianPackage.cmake
# with "|" between the items of each list.
# - every path in EXPECTED is in it, and nothing lies outside /usr;
# - usr/bin holds exactly PROGRAMS, executable, and every entry is root's;
# - the control fields name the package and version, and Depends names every
#   package in DEPENDS (the libraries' packages come from dpkg-shlibdeps);
# - unpacked: each manual page decompresses to the page the build wrote; the
#   desktop file starts an installed program and names an installed icon; the
#   AppStream metadata launches the installed desktop file, and appstreamcli
#   accepts the installed tree as a whole.
cmake_minimum_required(VERSION 3.25)

foreach(_list IN ITEMS EXPECTED PROGRAMS DEPENDS MAN_PAGES)
    string(REPLACE "|" ";" ${_list} "${${_list}}")
endforeach()

set(_failures "")
macro(fail text)
    string(APPEND _failures "${text}\n")
endmacro()

# A fresh package: none left from an earlier run can pass for it.
file(GLOB _old_packages ${BUILD_DIR}/${PACKAGE}_*.deb)
if(_old_packages)
    file(REMOVE ${_old_packages})
endif()
execute_process(COMMAND ${CPACK} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake
    WORKING_DIRECTORY ${BUILD_DIR}
    RESULT_VARIABLE _result OUTPUT_VARIABLE _output ERROR_VARIABLE _output)
if(NOT _result EQUAL 0)
    message(FATAL_ERROR "cpack -G DEB failed (exit ${_result}):\n${_output}")
endif()
file(GLOB _packages ${BUILD_DIR}/${PACKAGE}_${VERSION}_*.deb)
list(LENGTH _packages _count)
if(NOT _count EQUAL 1)
    message(FATAL_ERROR "cpack wrote ${_count} packages named ${PACKAGE}_${VERSION}_*.deb in ${BUILD_DIR}:\n${_output}")
endif()
set(_deb ${_packages})
message(STATUS "Checking ${_deb}")

# The contents, as `dpkg-deb -c` lists them: mode, owner/group, size, date,
# time, path (a link adds " -> target").
execute_process(COMMAND ${DPKG_DEB} -c ${_deb}
    RESULT_VARIABLE _result OUTPUT_VARIABLE _listing ERROR_VARIABLE _errors)
if(NOT _result EQUAL 0)
    message(FATAL_ERROR "dpkg-deb -c failed (exit ${_result}):\n${_errors}")
endif()
string(REPLACE "\n" ";" _lines "${_listing}")
set(_paths "")
set(_programs_found "")
foreach(_line IN LISTS _lines)
    if(_line STREQUAL "")
        continue()
    endif()
    if(NOT _line MATCHES "^([-dlrwxs]+) ([^ ]+) +[0-9]+ [0-9-]+ [0-9:]+ \\./([^ ]*)")
        fail("an entry dpkg-deb lists in a way this check does not read: ${_line}")
        continue()
    endif()
    set(_mode ${CMAKE_MATCH_1})
    set(_owner ${CMAKE_MATCH_2})
    string(REGEX REPLACE "/$" "" _path "${CMAKE_MATCH_3}")
    if(_path STREQUAL "")
        continue()
    endif()
    list(APPEND _paths ${_path})
    if(NOT _owner STREQUAL "root/root")
        fail("${_path} belongs to ${_owner}, not root/root")
    endif()
    if(NOT _path MATCHES "^usr(/|$)" OR _path MATCHES "^usr/local(/|$)")
        fail("${_path} lies outside /usr, or in /usr/local")
    endif()
    if(_path MATCHES "^usr/bin/([^/]+)$")
        list(APPEND _programs_found ${CMAKE_MATCH_1})
        if(NOT _mode MATCHES "^-rwxr-xr-x$")
            fail("${_path} has mode ${_mode}, not -rwxr-xr-x")
        endif()
    endif()
endforeach()
foreach(_path IN LISTS EXPECTED)
    if(NOT _path IN_LIST _paths)
        fail("the package has no ${_path}")
    endif()
endforeach()
list(SORT _programs_found)
set(_programs_expected ${PROGRAMS})
list(SORT _programs_expected)
if(NOT _programs_found STREQUAL _programs_expected)
    fail("usr/bin holds \"${_programs_found}\", not \"${_programs_expected}\"")
endif()

# The control fields.
foreach(_field IN ITEMS Package Version Architecture Depends Maintainer Description)
    execute_process(COMMAND ${DPKG_DEB} -f ${_deb} ${_field}
        OUTPUT_VARIABLE _value OUTPUT_STRIP_TRAILING_WHITESPACE)
    set(_control_${_field} "${_value}")
    if(_value STREQUAL "")
        fail("the control field ${_field} is empty")
    endif()
endforeach()
if(NOT _control_Package STREQUAL PACKAGE)
    fail("Package is \"${_control_Package}\", not ${PACKAGE}")
endif()
if(NOT _control_Version STREQUAL VERSION)
    fail("Version is \"${_control_Version}\", not ${VERSION}")
endif()
string(REGEX MATCHALL "[a-z0-9][a-z0-9.+-]+" _depended_on "${_control_Depends}")
foreach(_package IN LISTS DEPENDS)
    if(NOT _package IN_LIST _depended_on)
        fail("Depends (${_control_Depends}) does not name ${_package}")
    endif()
endforeach()

# The files themselves, unpacked.
set(_root ${BUILD_DIR}/packaging/unpacked)
file(REMOVE_RECURSE ${_root})
file(MAKE_DIRECTORY ${_root})
execute_process(COMMAND ${DPKG_DEB} -x ${_deb} ${_root} RESULT_VARIABLE _result ERROR_VARIABLE _errors)
if(NOT _result EQUAL 0)
    message(FATAL_ERROR "dpkg-deb -x failed (exit ${_result}):\n${_errors}")
endif()

foreach(_page IN LISTS MAN_PAGES)
    get_filename_component(_name ${_page} NAME)
    set(_installed ${_root}/usr/share/man/man1/${_name}.gz)
    if(NOT EXISTS ${_installed})
        continue() # reported with the paths above
    endif()
    execute_process(COMMAND ${GZIP} -d -c ${_installed}
        RESULT_VARIABLE _result OUTPUT_VARIABLE _unpacked ERROR_VARIABLE _errors)
    file(READ ${_page} _built)
    if(NOT _result EQUAL 0)
        fail("${_name}.gz does not decompress: ${_errors}")
    elseif(NOT _unpacked STREQUAL _built)
        fail("${_name}.gz decompresses to another text than the page the build wrote")
    endif()
endforeach()

# The copyright file names the project's licence and carries its text.
set(_copyright ${_root}/usr/share/doc/fernwick/copyright)
if(EXISTS ${_copyright})
    file(READ ${_copyright} _text)
    if(NOT _text MATCHES "\nLicense: MIT\n" OR NOT _text MATCHES "\n Permission is hereby granted, free of charge")
        fail("the copyright file does not carry the MIT licence:\n${_text}")
    endif()
endif()

file(GLOB _desktop_files ${_root}/usr/share/applications/*.desktop)
foreach(_desktop IN LISTS _desktop_files)
    get_filename_component(_desktop_name ${_desktop} NAME)
    file(STRINGS ${_desktop} _exec REGEX "^Exec=")
    file(STRINGS ${_desktop} _icon REGEX "^Icon=")
    string(REGEX REPLACE "^Exec=([^ ]+).*" "\\1" _exec "${_exec}")
    string(REGEX REPLACE "^Icon=" "" _icon "${_icon}")
    if(NOT EXISTS ${_root}/usr/bin/${_exec})
        fail("${_desktop_name} starts \"${_exec}\", which the package does not put in /usr/bin")
    endif()
    file(GLOB _icons ${_root}/usr/share/icons/hicolor/*/apps/${_icon}.png
        ${_root}/usr/share/icons/hicolor/scalable/apps/${_icon}.svg)
    if(_icons STREQUAL "")
        fail("${_desktop_name} names the icon \"${_icon}\", which the package does not put in the hicolor theme")
    endif()
endforeach()

file(GLOB _metainfo_files ${_root}/usr/share/metainfo/*.metainfo.xml)
foreach(_metainfo IN LISTS _metainfo_files)
    get_filename_component(_metainfo_name ${_metainfo} NAME)
    file(READ ${_metainfo} _text)
    string(REGEX MATCH "<id>([^<]*)</id>" _ ${_text})
    if(NOT "${CMAKE_MATCH_1}.metainfo.xml" STREQUAL _metainfo_name)
        fail("${_metainfo_name} holds the id \"${CMAKE_MATCH_1}\"; the file must be named after it")
    endif()
    string(REGEX MATCH "<launchable type=\"desktop-id\">([^<]*)</launchable>" _ ${_text})
    if(NOT EXISTS ${_root}/usr/share/applications/${CMAKE_MATCH_1})
        fail("${_metainfo_name} launches \"${CMAKE_MATCH_1}\", which the package does not put in /usr/share/applications")
    endif()
endforeach()
if(APPSTREAMCLI AND _metainfo_files)
    execute_process(COMMAND ${APPSTREAMCLI} validate-tree --no-net ${_root}
        RESULT_VARIABLE _result OUTPUT_VARIABLE _output ERROR_VARIABLE _output)
    if(NOT _result EQUAL 0)
        fail("appstreamcli validate-tree rejects the installed files (exit ${_result}):\n${_output}")
    endif()
endif()

if(NOT _failures STREQUAL "")
    message(FATAL_ERROR "${_deb}:\n${_failures}")
endif()
message(STATUS "${_deb}: ${_control_Package} ${_control_Version}, Depends: ${_control_Depends}")
