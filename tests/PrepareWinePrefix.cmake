# Prepares the Wine prefix of a Windows build's tests: Wine keeps every
# variable whose name starts with QT_ from the programs it runs (so that the
# building machine's Qt settings do not reach a Windows Qt), so the tests' Qt
# settings go where Windows keeps a user's environment, HKCU\Environment,
# which Wine reads for every program it starts.
#   cmake -DWINE=wine64 -DVARIABLES=NAME=VALUE|… -P PrepareWinePrefix.cmake
# run with WINEPREFIX set. Setting a value again changes nothing.
cmake_minimum_required(VERSION 3.25)

string(REPLACE "|" ";" VARIABLES "${VARIABLES}")
foreach(_variable IN LISTS VARIABLES)
    string(REGEX MATCH "^([^=]+)=(.*)$" _matched "${_variable}")
    if(NOT _matched)
        message(FATAL_ERROR "Not NAME=VALUE: ${_variable}")
    endif()
    execute_process(COMMAND ${WINE} reg add "HKCU\\Environment" /v ${CMAKE_MATCH_1} /d ${CMAKE_MATCH_2} /f
        RESULT_VARIABLE _result OUTPUT_VARIABLE _output ERROR_VARIABLE _output)
    if(NOT _result EQUAL 0)
        message(FATAL_ERROR "reg add ${CMAKE_MATCH_1} failed (exit ${_result}):\n${_output}")
    endif()
endforeach()
message(STATUS "The tests' Wine prefix has ${VARIABLES}")
