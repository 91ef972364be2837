# Builds the Windows ZIP with cpack, as the package step does, into a folder of
# its own, and checks what a user unpacks:
#   cmake -DBUILD_DIR=… -DCPACK=cpack -DNAME=fernwick-1.1-windows-x64
#         -DEXPECTED=<file names> -DTEXTS=<file names> -P CheckWindowsZip.cmake
# with "|" between the items of each list.
# - the ZIP holds one folder, NAME, and in it exactly the files of EXPECTED;
# - every file is there in full (none is empty);
# - each file of TEXTS is plain UTF-8 text, without the overstriking or the
#   terminal's escape sequences that groff writes for a terminal.
cmake_minimum_required(VERSION 3.25)

foreach(_list IN ITEMS EXPECTED TEXTS)
    string(REPLACE "|" ";" ${_list} "${${_list}}")
endforeach()

set(_work ${BUILD_DIR}/zip-check)
file(REMOVE_RECURSE ${_work})
file(MAKE_DIRECTORY ${_work}/unpacked)
execute_process(COMMAND ${CPACK} -G ZIP --config ${BUILD_DIR}/CPackConfig.cmake -B ${_work}
    WORKING_DIRECTORY ${BUILD_DIR}
    RESULT_VARIABLE _result OUTPUT_VARIABLE _output ERROR_VARIABLE _output)
if(NOT _result EQUAL 0)
    message(FATAL_ERROR "cpack -G ZIP failed (exit ${_result}):\n${_output}")
endif()
set(_zip ${_work}/${NAME}.zip)
if(NOT EXISTS ${_zip})
    message(FATAL_ERROR "cpack wrote no ${NAME}.zip:\n${_output}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${_zip}
    WORKING_DIRECTORY ${_work}/unpacked RESULT_VARIABLE _result ERROR_VARIABLE _errors)
if(NOT _result EQUAL 0)
    message(FATAL_ERROR "${_zip} does not unpack:\n${_errors}")
endif()
file(GLOB _top RELATIVE ${_work}/unpacked ${_work}/unpacked/*)
if(NOT _top STREQUAL NAME)
    message(FATAL_ERROR "${_zip} holds \"${_top}\" at its top, not the one folder ${NAME}")
endif()
file(GLOB_RECURSE _found RELATIVE ${_work}/unpacked/${NAME} ${_work}/unpacked/${NAME}/*)
list(SORT _found)
list(SORT EXPECTED)
if(NOT _found STREQUAL EXPECTED)
    message(FATAL_ERROR "${_zip} holds\n  ${_found}\nnot\n  ${EXPECTED}")
endif()

set(_failures "")
foreach(_file IN LISTS _found)
    file(SIZE ${_work}/unpacked/${NAME}/${_file} _size)
    if(_size EQUAL 0)
        string(APPEND _failures "${_file} is empty\n")
    endif()
endforeach()
string(ASCII 8 _backspace)
string(ASCII 27 _escape)
foreach(_file IN LISTS TEXTS)
    file(READ ${_work}/unpacked/${NAME}/${_file} _text)
    string(FIND "${_text}" "${_backspace}" _overstrike)
    string(FIND "${_text}" "${_escape}" _sequence)
    if(NOT _overstrike EQUAL -1 OR NOT _sequence EQUAL -1)
        string(APPEND _failures "${_file} holds a terminal's overstriking or escape sequences\n")
    endif()
    file(STRINGS ${_work}/unpacked/${NAME}/${_file} _lines ENCODING UTF-8 LIMIT_COUNT 1)
    if(_lines STREQUAL "")
        string(APPEND _failures "${_file} has no text\n")
    endif()
endforeach()
if(_failures)
    message(FATAL_ERROR "${_zip}:\n${_failures}")
endif()
message(STATUS "${_zip} holds ${_found}")
