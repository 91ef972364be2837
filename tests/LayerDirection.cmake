# The direction of a folder's layers (cmake/FernwickLayers.cmake): a layer finds
# the headers of the layers it uses and not those of a higher one. Each row
# "layer|header|compiles" or "layer|header|refused" is a test named
# <folder>_<kind>_<layer>_includes_<header> that compiles an include of the
# header with the include folders of fernwick_<folder>_<layer>.
#   fernwick_layer_direction_tests(FOLDER KIND ROWS rows...)
function(fernwick_layer_direction_tests folder kind)
    cmake_parse_arguments(PARSE_ARGV 2 ARG "" "" "ROWS")
    set(_work ${CMAKE_CURRENT_BINARY_DIR}/${kind}-direction)
    foreach(_row IN LISTS ARG_ROWS)
        string(REPLACE "|" ";" _row "${_row}")
        list(GET _row 0 _layer)
        list(GET _row 1 _header)
        list(GET _row 2 _expect)
        get_filename_component(_header_name ${_header} NAME_WE)
        file(MAKE_DIRECTORY ${_work}/${_layer})
        set(_test ${folder}_${kind}_${_layer}_includes_${_header_name})
        add_test(NAME ${_test}
            COMMAND ${CMAKE_COMMAND} -DCOMPILER=${CMAKE_CXX_COMPILER}
                "-DINCLUDES=$<JOIN:$<TARGET_PROPERTY:fernwick_${folder}_${_layer},INCLUDE_DIRECTORIES>,|>"
                -DHEADER=${_header} -DEXPECT=${_expect} -DWORK=${_work}/${_layer}
                -P ${PROJECT_SOURCE_DIR}/tests/data/CheckLayerDirection.cmake)
        fernwick_isolate_test(${_test})
    endforeach()
endfunction()
