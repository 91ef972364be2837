# Checks that a Windows program runs by itself: every DLL it imports is one
# that Windows ships, so that no compiler runtime (libstdc++-6.dll,
# libgcc_s_seh-1.dll, libwinpthread-1.dll) must be copied beside it.
#   cmake -DOBJDUMP=x86_64-w64-mingw32-objdump -DPROGRAM=fernwick-cli.exe
#         -P CheckWindowsImports.cmake
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM}
    RESULT_VARIABLE _result OUTPUT_VARIABLE _headers ERROR_VARIABLE _errors)
if(NOT _result EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} -p ${PROGRAM} failed (exit ${_result}):\n${_errors}")
endif()
string(REGEX MATCHALL "DLL Name: [^\n]+" _imports "${_headers}")
if(_imports STREQUAL "")
    message(FATAL_ERROR "${PROGRAM} imports no DLL at all, which no Windows program does:\n${_headers}")
endif()

# The system's own DLLs, and the API sets through which newer runtimes reach
# them; the second group is what Qt's Windows platform reaches for (Direct3D
# and DXGI, the desktop window manager, the input method, themes, sessions).
set(_system
    advapi32.dll bcrypt.dll comctl32.dll comdlg32.dll gdi32.dll kernel32.dll
    msvcrt.dll ntdll.dll ole32.dll oleaut32.dll shell32.dll shlwapi.dll
    ucrtbase.dll user32.dll version.dll ws2_32.dll
    authz.dll d3d11.dll d3d9.dll dwmapi.dll dwrite.dll dxgi.dll imm32.dll
    netapi32.dll shcore.dll userenv.dll uxtheme.dll winmm.dll wtsapi32.dll)
set(_foreign "")
foreach(_import IN LISTS _imports)
    string(REGEX REPLACE "^DLL Name: *" "" _dll "${_import}")
    string(STRIP "${_dll}" _dll)
    string(TOLOWER "${_dll}" _name)
    if(NOT _name IN_LIST _system AND NOT _name MATCHES "^api-ms-win-")
        list(APPEND _foreign ${_dll})
    endif()
endforeach()
if(_foreign)
    message(FATAL_ERROR "${PROGRAM} needs DLLs that Windows does not ship: ${_foreign}")
endif()
string(REPLACE "DLL Name: " "" _imports "${_imports}")
message(STATUS "${PROGRAM} imports only system DLLs: ${_imports}")
