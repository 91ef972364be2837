# Cross-builds for 64-bit Windows with Debian's MinGW-w64: the compilers of the
# POSIX thread model (g++-mingw-w64-x86-64-posix), whose standard library has
# std::thread and std::mutex, and windres from binutils-mingw-w64-x86-64.
# Programs built here run under Wine (wine64), which CTest uses to run the tests.
#
#   cmake -S . -B build/windows -G Ninja \
#       -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(FERNWICK_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${FERNWICK_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${FERNWICK_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${FERNWICK_MINGW_TRIPLET}-windres)

# Libraries and headers come from the Windows side only; programs run at build
# time are the machine's own.
set(CMAKE_FIND_ROOT_PATH /usr/${FERNWICK_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The distribution's header-only libraries (nlohmann-json3-dev, libcli11-dev)
# serve any target, but their headers lie in /usr/include beside the machine's
# C library, which a Windows compile must never search. Each gets a folder of
# its own here: links to its headers and to its CMake package, whose targets
# then name this folder and nothing else of /usr/include.
if(NOT CMAKE_IN_TRY_COMPILE)
    set(_fernwick_header_root ${CMAKE_BINARY_DIR}/header-only-libraries)
    foreach(_library IN ITEMS "nlohmann;nlohmann_json" "CLI;CLI11")
        list(GET _library 0 _headers)
        list(GET _library 1 _package)
        if(EXISTS /usr/include/${_headers} AND EXISTS /usr/share/cmake/${_package}
           AND NOT EXISTS ${_fernwick_header_root}/share/cmake/${_package})
            file(MAKE_DIRECTORY ${_fernwick_header_root}/include ${_fernwick_header_root}/share/cmake)
            file(CREATE_LINK /usr/include/${_headers} ${_fernwick_header_root}/include/${_headers} SYMBOLIC)
            file(CREATE_LINK /usr/share/cmake/${_package}
                ${_fernwick_header_root}/share/cmake/${_package} SYMBOLIC)
        endif()
    endforeach()
    list(APPEND CMAKE_FIND_ROOT_PATH ${_fernwick_header_root})
endif()

# Wine runs the programs for CTest. Debian's wine64 puts its loader in
# /usr/lib/wine; the wine package adds /usr/bin/wine.
find_program(FERNWICK_WINE NAMES wine64 wine PATHS /usr/lib/wine
    DOC "Wine, which runs the Windows programs built here")
if(FERNWICK_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${FERNWICK_WINE})
endif()
