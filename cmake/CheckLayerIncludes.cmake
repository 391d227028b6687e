# Fails the configuration when a source includes a header of a layer above its
# own. The layers, lowest first; samples/ sits with ui/.
#
# Also runs as a script, on one file:
#   cmake -DLAYER=model -DSOURCE=file.cpp -P cmake/CheckLayerIncludes.cmake
set(MIVRO_LAYERS platform model layout render persist commands ui app)

function(mivro_layer_rank folder out)
    if(folder STREQUAL "samples")
        set(folder ui)
    endif()
    list(FIND MIVRO_LAYERS ${folder} rank)
    set(${out} ${rank} PARENT_SCOPE)
endfunction()

function(mivro_check_layer_includes layer sources)
    mivro_layer_rank(${layer} own)
    foreach(src IN LISTS sources)
        file(STRINGS "${src}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z]+/")
        foreach(line IN LISTS includes)
            string(REGEX MATCH "\"([a-z]+)/" folder "${line}")
            mivro_layer_rank(${CMAKE_MATCH_1} rank)
            if(rank GREATER own)
                message(FATAL_ERROR "${src}: ${layer} must not include ${CMAKE_MATCH_1}: ${line}")
            endif()
        endforeach()
    endforeach()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND DEFINED LAYER AND DEFINED SOURCE)
    mivro_check_layer_includes(${LAYER} "${SOURCE}")
endif()
