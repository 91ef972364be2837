# Cross-builds the whole project for 64-bit Windows with MinGW-w64 against the
# static Qt that packaging/windows/build-qt.sh builds: that Qt's own toolchain
# file, which then reads ours (mingw-w64-x86_64.cmake) for the compilers, Wine
# and the search paths. The Qt is found where the script puts it; another one
# is named with -DFERNWICK_QT_PREFIX=<folder>.

if(NOT FERNWICK_QT_PREFIX)
    execute_process(
        COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/../../packaging/windows/build-qt.sh --print-prefix
        OUTPUT_VARIABLE FERNWICK_QT_PREFIX OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE _fernwick_result)
    if(NOT _fernwick_result EQUAL 0)
        message(FATAL_ERROR "packaging/windows/build-qt.sh --print-prefix failed")
    endif()
endif()
set(FERNWICK_QT_PREFIX ${FERNWICK_QT_PREFIX} CACHE PATH
    "The static Qt for Windows that the window program links")
if(NOT EXISTS ${FERNWICK_QT_PREFIX}/lib/cmake/Qt6/qt.toolchain.cmake)
    message(FATAL_ERROR "No static Qt for Windows in ${FERNWICK_QT_PREFIX}: "
        "run packaging/windows/build-qt.sh first (about 15 minutes, once)")
endif()
# The checks that CMake compiles during the configuration read this file again
# without the cache; they get the folder passed on.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES FERNWICK_QT_PREFIX)

set(QT_CHAINLOAD_TOOLCHAIN_FILE ${CMAKE_CURRENT_LIST_DIR}/mingw-w64-x86_64.cmake)
include(${FERNWICK_QT_PREFIX}/lib/cmake/Qt6/qt.toolchain.cmake)

# Every program is a single file: the C and C++ runtimes linked in, as Qt is.
# That includes those the build runs under Wine, such as the icon generator,
# and the tests.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Wine runs the build's own programs and the tests with a prefix in the build
# folder, made on first use, so that nothing of the user's own Wine set-up is
# read or changed; with its debug log off, no offer to install its .NET and
# HTML engines, and a UTF-8 locale, without which Wine cannot turn a file name
# beyond ASCII into a Unix one.
if(FERNWICK_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_COMMAND} -E env
        WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefix WINEDEBUG=-all
        WINEDLLOVERRIDES=mscoree,mshtml= LC_ALL=C.UTF-8
        ${FERNWICK_WINE})
endif()
