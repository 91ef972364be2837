# The tests of a Windows build of fernwick-cli.exe and Fernwick.exe. In a cross build they run
# under the emulator the toolchain names (Wine), with a Wine prefix of the build's
# own; on Windows itself they run as they are.
if(NOT TARGET fernwick-cli)
    return()
endif()

# Each program must run by itself, with no compiler runtime and no Qt DLL
# beside it. The check reads the file's import table on the building machine.
if(CMAKE_OBJDUMP)
    add_test(NAME windows_cli_imports
        COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP} -DPROGRAM=$<TARGET_FILE:fernwick-cli>
            -P ${CMAKE_CURRENT_SOURCE_DIR}/CheckWindowsImports.cmake)
    if(TARGET fernwick)
        add_test(NAME windows_window_imports
            COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP} -DPROGRAM=$<TARGET_FILE:fernwick>
                -P ${CMAKE_CURRENT_SOURCE_DIR}/CheckWindowsImports.cmake)
    endif()
endif()

if(CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
    message(STATUS "No emulator to run Windows programs: fernwick-cli.exe is built but not run")
    return()
endif()

# One program runs every case, so that Wine starts once. It reads the JSON the
# program prints.
find_package(nlohmann_json 3 REQUIRED)
add_executable(tst_WindowsCommandLine tst_WindowsCommandLine.cpp WindowsProcess.cpp)
target_include_directories(tst_WindowsCommandLine PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_definitions(tst_WindowsCommandLine PRIVATE
    FERNWICK_EXPECTED_VERSION="${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}")
target_link_libraries(tst_WindowsCommandLine PRIVATE
    fernwick_fixture nlohmann_json::nlohmann_json version fernwick_options)
if(MINGW)
    # Like the program, it must start under Wine without MinGW's DLLs.
    target_link_options(tst_WindowsCommandLine PRIVATE -static -static-libgcc -static-libstdc++)
endif()
add_dependencies(tst_WindowsCommandLine fernwick-cli)
add_test(NAME tst_WindowsCommandLine COMMAND tst_WindowsCommandLine $<TARGET_FILE:fernwick-cli>)

include(${PROJECT_SOURCE_DIR}/tests/WineEnvironment.cmake)
if(FERNWICK_WINE_ENVIRONMENT)
    # In the build's prefix, made first by the window's tests where they are
    # built: two Wines that make one prefix at once may break it.
    set_tests_properties(tst_WindowsCommandLine PROPERTIES ENVIRONMENT "${FERNWICK_WINE_ENVIRONMENT}"
        FIXTURES_REQUIRED fernwick_wine_prefix)
endif()

# The ZIP that the package step writes, made here by cpack as that step does.
if(TARGET fernwick AND FERNWICK_QT_PREFIX)
    set(_texts README.md Qt-SOURCE.txt Qt-LGPL-3.0-only.txt Qt-GPL-3.0-only.txt)
    if(FERNWICK_GROFF)
        list(APPEND _texts fernwick.txt fernwick-cli.txt)
    endif()
    if(EXISTS ${PROJECT_SOURCE_DIR}/LICENSE)
        list(APPEND _texts LICENSE.txt)
    endif()
    set(_expected Fernwick.exe fernwick-cli.exe ${_texts})
    string(REPLACE ";" "|" _expected "${_expected}")
    string(REPLACE ";" "|" _texts "${_texts}")
    add_test(NAME windows_zip
        COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DCPACK=${CMAKE_CPACK_COMMAND}
            -DNAME=fernwick-${PROJECT_VERSION}-windows-x64 "-DEXPECTED=${_expected}" "-DTEXTS=${_texts}"
            -P ${CMAKE_CURRENT_SOURCE_DIR}/CheckWindowsZip.cmake)
    # cpack installs the whole build into its own folder; nothing else should
    # write the build's files meanwhile.
    set_tests_properties(windows_zip PROPERTIES RUN_SERIAL TRUE)
endif()
