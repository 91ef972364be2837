# A folder of src/ built in layers, each a static library of its own that uses
# the layers below it and never one above (src/data's four layers, src/ui's five
# parts). A layer's include root is a folder of the build holding a link to its
# own folder only, so that a header of a higher layer is not found when a lower
# one names it and the build fails there. The layer's quoted includes of the
# folder name their header from src/ ("data/formats/NdsRom.h"): a path relative
# to the including file would reach round the include roots.
#
#   fernwick_layer(FOLDER LAYER LAYERS names... SOURCES file.cpp... [USES lower layers...]
#                  [ALL_QUOTED])
#
# LAYERS names every layer of the folder; a quoted include that names the folder
# must name one of them. With ALL_QUOTED every quoted include of the layer must
# name a header of the folder so. The library is fernwick_<FOLDER>_<LAYER>.
function(fernwick_layer folder layer)
    cmake_parse_arguments(PARSE_ARGV 2 ARG "ALL_QUOTED" "" "LAYERS;SOURCES;USES")
    list(JOIN ARG_LAYERS "|" _layers)
    if(ARG_ALL_QUOTED)
        set(_checked "^[ \t]*#[ \t]*include[ \t]*\"")
    else()
        set(_checked "^[ \t]*#[ \t]*include[ \t]*\"${folder}/")
    endif()
    file(GLOB _files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${layer}/*.h
        ${CMAKE_CURRENT_SOURCE_DIR}/${layer}/*.cpp)
    foreach(_file IN LISTS _files)
        file(STRINGS ${_file} _includes REGEX "${_checked}")
        foreach(_include IN LISTS _includes)
            if(NOT _include MATCHES "^#include \"${folder}/(${_layers})/[A-Za-z]+\\.h\"$")
                message(FATAL_ERROR
                    "${_file}: ${_include}: name the header from src/, as \"${folder}/${layer}/X.h\"")
            endif()
        endforeach()
    endforeach()
    set(_root ${CMAKE_CURRENT_BINARY_DIR}/include-roots/${layer})
    file(MAKE_DIRECTORY ${_root}/${folder})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${layer} ${_root}/${folder}/${layer} SYMBOLIC)
    list(TRANSFORM ARG_SOURCES PREPEND ${layer}/)
    list(TRANSFORM ARG_USES PREPEND fernwick_${folder}_)
    add_library(fernwick_${folder}_${layer} STATIC ${ARG_SOURCES})
    target_include_directories(fernwick_${folder}_${layer} PUBLIC ${_root})
    target_link_libraries(fernwick_${folder}_${layer} PUBLIC ${ARG_USES} PRIVATE fernwick_options)
endfunction()
