# Folders of its own for every test: a home, settings, data, cache, runtime and
# temporary folder under the build's test-folders/NAME/, made empty before
# each run of the tests, so that no test reads or writes the user's own files
# (the window's recent files, unsaved-route.json in the data folder) and no
# two tests running at once share one.
#
# Around the tests, user_folders_before_tests and user_folders_after_tests
# record and compare the user's own Fernwick folders, as the environment CTest
# was started in names them: a test that wrote there, or removed a file there,
# fails the run. A "user" whose folders lie inside the build (the test presets
# run CTest as one, build/<preset>/stand-in-user) is given a leftover
# unsaved-route.json first, the file a start of the program offers and removes.
#
# A Windows build runs under Wine, where the programs keep their settings in
# the registry and their data in the build's Wine prefix (tests/ui/
# TemporarySettings.h): its tests run one at a time and get no folders here.
include_guard(GLOBAL)

# Functions see the variables of the folder they are called from: the paths
# are made from the build's root each time.

# Gives the test NAME, added in the calling folder, its own folders in its
# environment (after what it has there), and runs it between the record and
# the comparison of the user's folders.
function(fernwick_isolate_test name)
    if(WIN32)
        return()
    endif()
    set(_folder "${CMAKE_BINARY_DIR}/test-folders/${name}")
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT
        "HOME=${_folder}/home"
        "XDG_CONFIG_HOME=${_folder}/settings"
        "XDG_DATA_HOME=${_folder}/data"
        "XDG_CACHE_HOME=${_folder}/cache"
        "XDG_RUNTIME_DIR=${_folder}/runtime"
        "TMPDIR=${_folder}/temp")
    set_property(TEST ${name} APPEND PROPERTY FIXTURES_REQUIRED fernwick_user_folders fernwick_source_tree)
    set_property(GLOBAL APPEND PROPERTY FERNWICK_ISOLATED_TESTS ${name})
endfunction()

if(WIN32)
    return()
endif()

add_test(NAME user_folders_before_tests
    COMMAND ${CMAKE_COMMAND} -DMODE=before -DBUILD_DIR=${CMAKE_BINARY_DIR}
        -DTEST_FOLDERS=${CMAKE_BINARY_DIR}/test-folders -DTEST_LIST=${CMAKE_BINARY_DIR}/test-folders.txt
        -DRECORD=${CMAKE_BINARY_DIR}/user-folders-before.txt
        -P ${CMAKE_CURRENT_LIST_DIR}/UserFolders.cmake)
add_test(NAME user_folders_after_tests
    COMMAND ${CMAKE_COMMAND} -DMODE=after -DBUILD_DIR=${CMAKE_BINARY_DIR}
        -DRECORD=${CMAKE_BINARY_DIR}/user-folders-before.txt
        -P ${CMAKE_CURRENT_LIST_DIR}/UserFolders.cmake)
set_tests_properties(user_folders_before_tests PROPERTIES FIXTURES_SETUP fernwick_user_folders)
set_tests_properties(user_folders_after_tests PROPERTIES FIXTURES_CLEANUP fernwick_user_folders)

# Around the tests too, source_tree_before_tests and source_tree_after_tests
# record and compare the source tree (tests/SourceTree.cmake): a test that
# wrote into it fails the run.
foreach(_mode IN ITEMS before after)
    add_test(NAME source_tree_${_mode}_tests
        COMMAND ${CMAKE_COMMAND} -DMODE=${_mode} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DBUILD_DIR=${CMAKE_BINARY_DIR}
            -DRECORD=${CMAKE_BINARY_DIR}/source-tree-before.txt
            -P ${CMAKE_CURRENT_LIST_DIR}/SourceTree.cmake)
endforeach()
set_tests_properties(source_tree_before_tests PROPERTIES FIXTURES_SETUP fernwick_source_tree)
set_tests_properties(source_tree_after_tests PROPERTIES FIXTURES_CLEANUP fernwick_source_tree)

# The tests of every folder of the build, once all are added.
function(_fernwick_tests_below directory out)
    get_property(_tests DIRECTORY ${directory} PROPERTY TESTS)
    get_property(_subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    foreach(_subdirectory IN LISTS _subdirectories)
        _fernwick_tests_below(${_subdirectory} _below)
        list(APPEND _tests ${_below})
    endforeach()
    set(${out} ${_tests} PARENT_SCOPE)
endfunction()

# Once every folder is read: the list of tests whose folders the record makes,
# and a refusal of any test that was added without them.
function(_fernwick_check_isolated_tests)
    get_property(_isolated GLOBAL PROPERTY FERNWICK_ISOLATED_TESTS)
    _fernwick_tests_below(${PROJECT_SOURCE_DIR} _all)
    list(REMOVE_ITEM _all user_folders_before_tests user_folders_after_tests source_tree_before_tests
        source_tree_after_tests)
    foreach(_test IN LISTS _all)
        if(NOT _test IN_LIST _isolated)
            message(FATAL_ERROR "The test ${_test} would run in the user's own home and folders: "
                "call fernwick_isolate_test(${_test}) after its add_test (tests/TestFolders.cmake).")
        endif()
    endforeach()
    list(JOIN _isolated "\n" _lines)
    file(WRITE ${CMAKE_BINARY_DIR}/test-folders.txt "${_lines}\n")
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL _fernwick_check_isolated_tests)
