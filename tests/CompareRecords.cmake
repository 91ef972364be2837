# The comparison of two records of what the tests must leave alone, each a
# list of lines (tests/UserFolders.cmake, tests/SourceTree.cmake).

# Fails with `complaint`, then every line of `before` no longer so and every
# line of `after` that is new, when the two differ.
function(fail_on_difference complaint before after)
    set(_gone ${before})
    if(after)
        list(REMOVE_ITEM _gone ${after})
    endif()
    set(_new ${after})
    if(before)
        list(REMOVE_ITEM _new ${before})
    endif()
    if(_gone OR _new)
        set(_report "${complaint}")
        if(_gone)
            list(JOIN _gone "\n  " _gone)
            string(APPEND _report "\nBefore the tests, no longer so:\n  ${_gone}")
        endif()
        if(_new)
            list(JOIN _new "\n  " _new)
            string(APPEND _report "\nAfter the tests, new:\n  ${_new}")
        endif()
        message(FATAL_ERROR "${_report}")
    endif()
endfunction()
