# The user's own folders around a run of the tests (tests/TestFolders.cmake).
#   cmake -DMODE=before -DBUILD_DIR=build -DTEST_FOLDERS=dir -DTEST_LIST=file -DRECORD=file -P UserFolders.cmake
#   cmake -DMODE=after -DBUILD_DIR=build -DRECORD=file -P UserFolders.cmake
# before: makes every test's folders afresh (the tests named in TEST_LIST, one
# a line), gives a stand-in user (one whose folders lie inside the build) a
# leftover unsaved-route.json, and records what the user's folders hold.
# after: records them again and fails, naming each difference, when a test has
# changed, added or removed anything there.
#
# The user's folders are those the program would use, found as Qt finds them
# from the environment CTest was started in: the data, settings and cache
# folders (XDG_DATA_HOME, XDG_CONFIG_HOME, XDG_CACHE_HOME, or their places in
# HOME) with the program's folder "Fernwick" in each and a test program's
# folder, named after it, beside it; Qt's own QtProject.conf of the file
# dialog; and ~/.qttest, where a Qt test program in test mode keeps its files.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/CompareRecords.cmake)

foreach(_variable IN ITEMS MODE BUILD_DIR RECORD)
    if(NOT DEFINED ${_variable})
        message(FATAL_ERROR "UserFolders.cmake needs -D${_variable}=...")
    endif()
endforeach()
if(NOT DEFINED ENV{HOME} OR "$ENV{HOME}" STREQUAL "")
    message(FATAL_ERROR "HOME is not set: the user's folders, which no test may change, cannot be found.")
endif()
set(_home "$ENV{HOME}")

# An XDG_* folder as Qt takes it: the variable when it is an absolute path,
# otherwise its place in the home.
function(user_folder variable default out)
    set(_folder "$ENV{${variable}}")
    if(NOT IS_ABSOLUTE "${_folder}")
        set(_folder "${_home}/${default}")
    endif()
    set(${out} "${_folder}" PARENT_SCOPE)
endfunction()
user_folder(XDG_DATA_HOME .local/share _data)
user_folder(XDG_CONFIG_HOME .config _settings)
user_folder(XDG_CACHE_HOME .cache _cache)

# Whether the path lies in the build, below its root.
function(inside_build path out)
    foreach(_name IN ITEMS BUILD_DIR path)
        set(_${_name} "${${_name}}")
        cmake_path(NORMAL_PATH _${_name})
        string(REGEX REPLACE "(.)/+$" "\\1" _${_name} "${_${_name}}")
    endforeach()
    cmake_path(IS_PREFIX _BUILD_DIR "${_path}" _inside)
    if(_inside AND NOT _path STREQUAL _BUILD_DIR)
        set(${out} TRUE PARENT_SCOPE)
    else()
        set(${out} FALSE PARENT_SCOPE)
    endif()
endfunction()

# The paths that are watched: the ones named above, and in each of the three
# folders whatever is named after a test program (Qt's name for a program
# that sets none). Not ~/.cache/fernwick, where the Windows build keeps its Qt.
function(watched_paths out)
    set(_paths "${_settings}/QtProject.conf" "${_home}/.qttest")
    foreach(_root IN ITEMS "${_data}" "${_settings}" "${_cache}")
        list(APPEND _paths "${_root}/Fernwick")
        file(GLOB _named LIST_DIRECTORIES true "${_root}/tst_*")
        list(APPEND _paths ${_named})
    endforeach()
    list(REMOVE_DUPLICATES _paths)
    list(SORT _paths)
    set(${out} "${_paths}" PARENT_SCOPE)
endfunction()

# One line for an entry: its kind, and for a file its size, content and time
# of change.
function(describe_entry path out)
    if(IS_SYMLINK "${path}")
        file(READ_SYMLINK "${path}" _target)
        set(_line "${path}: a link to ${_target}")
    elseif(IS_DIRECTORY "${path}")
        set(_line "${path}: a folder")
    elseif(EXISTS "${path}")
        file(SIZE "${path}" _size)
        file(SHA256 "${path}" _sum)
        file(TIMESTAMP "${path}" _changed "%Y-%m-%d %H:%M:%S" UTC)
        set(_line "${path}: ${_size} bytes, SHA-256 ${_sum}, changed ${_changed} UTC")
    else()
        set(_line "${path}: not there")
    endif()
    set(${out} "${_line}" PARENT_SCOPE)
endfunction()

# The lines of a path and, for a folder, of every entry below it.
function(describe path out)
    describe_entry("${path}" _lines)
    if(IS_DIRECTORY "${path}" AND NOT IS_SYMLINK "${path}")
        file(GLOB_RECURSE _entries LIST_DIRECTORIES true "${path}/*")
        list(SORT _entries)
        foreach(_entry IN LISTS _entries)
            describe_entry("${_entry}" _line)
            list(APPEND _lines "${_line}")
        endforeach()
    endif()
    set(${out} "${_lines}" PARENT_SCOPE)
endfunction()

function(record out)
    watched_paths(_paths)
    set(_lines "")
    foreach(_path IN LISTS _paths)
        describe("${_path}" _described)
        list(APPEND _lines ${_described})
    endforeach()
    set(${out} "${_lines}" PARENT_SCOPE)
endfunction()

# What a start of the program finds after it was ended with unsaved edits: a
# whole file in the format of src/editor/UnsavedRoute.cpp, one box for each of
# the route's 109 fields, and the question of RecoveryFile::offer, which
# removes it.
function(plant_leftover folder)
    string(HEX "${_home}/roms/d_enc_data.narc" _path_bytes)
    set(_boxes "")
    foreach(_box RANGE 1 109)
        list(APPEND _boxes "    { \"text\": \"5\", \"selected\": -1 }")
    endforeach()
    list(JOIN _boxes ",\n" _boxes)
    file(MAKE_DIRECTORY "${folder}")
    file(WRITE "${folder}/unsaved-route.json"
        "{\n  \"format\": \"fernwick-unsaved-route\",\n  \"archive_path_bytes\": \"${_path_bytes}\",\n"
        "  \"file_name\": \"d_enc_data.narc\",\n  \"row\": 0,\n  \"route\": \"Route 201\",\n"
        "  \"boxes\": [\n${_boxes}\n  ]\n}\n")
endfunction()

if(MODE STREQUAL "before")
    foreach(_variable IN ITEMS TEST_FOLDERS TEST_LIST)
        if(NOT DEFINED ${_variable})
            message(FATAL_ERROR "UserFolders.cmake needs -D${_variable}=...")
        endif()
    endforeach()
    inside_build("${TEST_FOLDERS}" _ours)
    if(NOT _ours)
        message(FATAL_ERROR "The tests' folders ${TEST_FOLDERS} are not in the build ${BUILD_DIR}: nothing was removed.")
    endif()
    file(REMOVE_RECURSE "${TEST_FOLDERS}")
    file(STRINGS "${TEST_LIST}" _tests)
    foreach(_test IN LISTS _tests)
        foreach(_folder IN ITEMS home settings data cache temp)
            file(MAKE_DIRECTORY "${TEST_FOLDERS}/${_test}/${_folder}")
        endforeach()
        # Qt wants the runtime folder to be the user's alone.
        file(MAKE_DIRECTORY "${TEST_FOLDERS}/${_test}/runtime")
        file(CHMOD "${TEST_FOLDERS}/${_test}/runtime" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
    endforeach()
    list(LENGTH _tests _count)

    inside_build("${_home}" _stand_in_home)
    if(_stand_in_home)
        file(REMOVE_RECURSE "${_home}")
        file(MAKE_DIRECTORY "${_home}")
    endif()
    inside_build("${_data}" _stand_in_data)
    if(_stand_in_data)
        plant_leftover("${_data}/Fernwick")
        message(STATUS "The user is a stand-in of the build, with a leftover ${_data}/Fernwick/unsaved-route.json")
    endif()

    record(_lines)
    list(JOIN _lines "\n" _text)
    file(WRITE "${RECORD}" "${_text}\n")
    message(STATUS "Made the folders of ${_count} tests in ${TEST_FOLDERS}; the user's folders before the tests:\n${_text}")
elseif(MODE STREQUAL "after")
    if(NOT EXISTS "${RECORD}")
        message(FATAL_ERROR "${RECORD} is missing: the user's folders were not recorded before the tests.")
    endif()
    file(STRINGS "${RECORD}" _before)
    record(_after)
    string(CONCAT _complaint "A test changed the user's own folders, which every test must leave alone "
        "(each has its own in the build's test-folders/; a program of the user's that ran meanwhile "
        "changes them too).")
    fail_on_difference("${_complaint}" "${_before}" "${_after}")
    list(LENGTH _after _count)
    message(STATUS "The user's folders are as they were before the tests (${_count} entries checked).")
else()
    message(FATAL_ERROR "MODE is before or after, not ${MODE}")
endif()
