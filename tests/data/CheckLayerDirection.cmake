# Compiles a source file of one line, an include of HEADER, with the include
# directories a layer of src/data (or a part of src/ui) is built with, and checks that it compiles
# (EXPECT=compiles) or that the compiler does not find the header (EXPECT=refused).
#   cmake -DCOMPILER=c++ -DINCLUDES=a|b -DHEADER=data/x/Y.h -DEXPECT=refused -DWORK=dir -P CheckLayerDirection.cmake
foreach(_variable IN ITEMS COMPILER INCLUDES HEADER EXPECT WORK)
    if(NOT DEFINED ${_variable})
        message(FATAL_ERROR "CheckLayerDirection.cmake needs -D${_variable}=...")
    endif()
endforeach()

string(MAKE_C_IDENTIFIER "${HEADER}" _name)
set(_source "${WORK}/includes_${_name}.cpp")
file(WRITE "${_source}" "#include \"${HEADER}\"\n")
string(REPLACE "|" ";" _includes "${INCLUDES}")
list(TRANSFORM _includes PREPEND "-I")
execute_process(COMMAND "${COMPILER}" -std=c++20 -fsyntax-only ${_includes} "${_source}"
    RESULT_VARIABLE _result OUTPUT_VARIABLE _output ERROR_VARIABLE _output)

if(EXPECT STREQUAL "compiles")
    if(NOT _result EQUAL 0)
        message(FATAL_ERROR "${HEADER} should compile here, but:\n${_output}")
    endif()
elseif(EXPECT STREQUAL "refused")
    string(FIND "${_output}" "${HEADER}" _named)
    if(_result EQUAL 0)
        message(FATAL_ERROR "${HEADER} was found, but it belongs to a higher layer")
    elseif(_named EQUAL -1 OR NOT _output MATCHES "No such file|file not found")
        message(FATAL_ERROR "${HEADER} failed for another reason than not being found:\n${_output}")
    endif()
else()
    message(FATAL_ERROR "EXPECT is compiles or refused, not ${EXPECT}")
endif()
