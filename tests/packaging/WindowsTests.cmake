# The tests of a Windows build of fernwick-cli.exe. In a cross build they run
# under the emulator the toolchain names (Wine), with a Wine prefix of the build's
# own; on Windows itself they run as they are.
if(NOT TARGET fernwick-cli)
    return()
endif()

# The program must run by itself, with no compiler runtime beside it. The check
# reads the file's import table on the building machine.
if(CMAKE_OBJDUMP)
    add_test(NAME windows_cli_imports
        COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP} -DPROGRAM=$<TARGET_FILE:fernwick-cli>
            -P ${CMAKE_CURRENT_SOURCE_DIR}/CheckWindowsImports.cmake)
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

if(CMAKE_CROSSCOMPILING)
    # A prefix in the build folder, made by the first test that runs: nothing of
    # the user's own Wine set-up is read or changed. Wine's debug log stays off,
    # and it is not to offer to install its .NET and HTML engines into it.
    set_tests_properties(tst_WindowsCommandLine PROPERTIES ENVIRONMENT
        "WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefix;WINEDEBUG=-all;WINEDLLOVERRIDES=mscoree,mshtml=")
endif()
