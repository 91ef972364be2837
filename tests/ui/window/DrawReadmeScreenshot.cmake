# The `screenshots` target's step: runs the README's screenshot writer
# (PROGRAM) offscreen, in a home and settings folders of its own under FOLDERS
# (made empty first, so that neither the user's settings nor a last run's
# change the picture), writing the picture over README_PICTURE and the window's
# screenshots into SCREENSHOTS.
foreach(_variable IN ITEMS PROGRAM FOLDERS README_PICTURE SCREENSHOTS)
    if(NOT DEFINED ${_variable})
        message(FATAL_ERROR "DrawReadmeScreenshot.cmake needs -D${_variable}=...")
    endif()
endforeach()
file(REMOVE_RECURSE "${FOLDERS}")
foreach(_folder IN ITEMS home settings data cache runtime temp)
    file(MAKE_DIRECTORY "${FOLDERS}/${_folder}")
endforeach()
# Qt wants the runtime folder to be the user's alone.
file(CHMOD "${FOLDERS}/runtime" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
file(MAKE_DIRECTORY "${SCREENSHOTS}")
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env
        QT_QPA_PLATFORM=offscreen
        "HOME=${FOLDERS}/home"
        "XDG_CONFIG_HOME=${FOLDERS}/settings"
        "XDG_DATA_HOME=${FOLDERS}/data"
        "XDG_CACHE_HOME=${FOLDERS}/cache"
        "XDG_RUNTIME_DIR=${FOLDERS}/runtime"
        "TMPDIR=${FOLDERS}/temp"
        "FERNWICK_SCREENSHOT_DIR=${SCREENSHOTS}"
        "FERNWICK_README_SCREENSHOT=${README_PICTURE}"
        ASAN_OPTIONS=detect_leaks=0
        "${PROGRAM}"
    RESULT_VARIABLE _result)
if(NOT _result EQUAL 0)
    message(FATAL_ERROR "The README's screenshot could not be drawn (${PROGRAM} ended with ${_result}); "
        "${README_PICTURE} is as it was.")
endif()
message(STATUS "Wrote ${README_PICTURE}")
