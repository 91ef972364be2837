# The source tree around a run of the tests (tests/TestFolders.cmake): no test
# writes into it, not even the same bytes again (the README's screenshot is
# drawn there by the `screenshots` target alone).
#   cmake -DMODE=before -DSOURCE_DIR=src -DBUILD_DIR=build -DRECORD=file -P SourceTree.cmake
#   cmake -DMODE=after -DSOURCE_DIR=src -DBUILD_DIR=build -DRECORD=file -P SourceTree.cmake
# before: records every file and folder of the tree (but .git and the folder
# holding the build) with its size and time of change, then waits a second,
# so that a file written after it has a later time to the second, the
# measure CMake reads.
# after: records them again and fails, naming each difference.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/CompareRecords.cmake)

foreach(_variable IN ITEMS MODE SOURCE_DIR BUILD_DIR RECORD)
    if(NOT DEFINED ${_variable})
        message(FATAL_ERROR "SourceTree.cmake needs -D${_variable}=...")
    endif()
endforeach()

function(record out)
    file(GLOB _top LIST_DIRECTORIES true "${SOURCE_DIR}/*" "${SOURCE_DIR}/.*")
    set(_entries "")
    foreach(_entry IN LISTS _top)
        get_filename_component(_name "${_entry}" NAME)
        cmake_path(IS_PREFIX _entry "${BUILD_DIR}" _holds_build)
        if(_name STREQUAL ".git" OR _holds_build)
            continue()
        endif()
        list(APPEND _entries "${_entry}")
        if(IS_DIRECTORY "${_entry}" AND NOT IS_SYMLINK "${_entry}")
            file(GLOB_RECURSE _below LIST_DIRECTORIES true "${_entry}/*")
            list(APPEND _entries ${_below})
        endif()
    endforeach()
    list(SORT _entries)
    set(_lines "")
    foreach(_entry IN LISTS _entries)
        if(IS_DIRECTORY "${_entry}")
            list(APPEND _lines "${_entry}: a folder")
        else()
            file(SIZE "${_entry}" _size)
            file(TIMESTAMP "${_entry}" _changed "%Y-%m-%d %H:%M:%S" UTC)
            list(APPEND _lines "${_entry}: ${_size} bytes, changed ${_changed} UTC")
        endif()
    endforeach()
    set(${out} "${_lines}" PARENT_SCOPE)
endfunction()

if(MODE STREQUAL "before")
    record(_lines)
    list(JOIN _lines "\n" _text)
    file(WRITE "${RECORD}" "${_text}\n")
    execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 1)
    list(LENGTH _lines _count)
    message(STATUS "Recorded the ${_count} entries of the source tree ${SOURCE_DIR}.")
elseif(MODE STREQUAL "after")
    if(NOT EXISTS "${RECORD}")
        message(FATAL_ERROR "${RECORD} is missing: the source tree was not recorded before the tests.")
    endif()
    file(STRINGS "${RECORD}" _before)
    record(_after)
    string(CONCAT _complaint "A test wrote into the source tree, which every test must leave alone "
        "(screenshots go to the build's screenshots/; an editor that saved a file meanwhile changes it too).")
    fail_on_difference("${_complaint}" "${_before}" "${_after}")
    list(LENGTH _after _count)
    message(STATUS "The source tree is as it was before the tests (${_count} entries checked).")
else()
    message(FATAL_ERROR "MODE is before or after, not ${MODE}")
endif()
