# Checks one manual page as man-db and groff read it:
#   cmake -DPAGE=fernwick.1 -DGROFF=groff [-DLEXGROG=lexgrog] -DVERSION=1.1
#         [-DPROGRAM=fernwick-cli] -P CheckManPage.cmake
# - groff formats it with every warning on and prints nothing;
# - lexgrog finds the one-line description that apropos and whatis show;
# - its title line names the version;
# - with PROGRAM: every command that the program's --help names is in the
#   NAME line and has a subsection, and every option that its --help or a
#   command's --help names is in the page.
cmake_minimum_required(VERSION 3.25)

set(_failures "")

execute_process(COMMAND ${GROFF} -ww -z -man -Tutf8 ${PAGE}
    RESULT_VARIABLE _result OUTPUT_VARIABLE _output ERROR_VARIABLE _output)
if(NOT _result EQUAL 0 OR NOT _output STREQUAL "")
    string(APPEND _failures "groff (exit ${_result}) complains:\n${_output}\n")
endif()

if(LEXGROG)
    execute_process(COMMAND ${LEXGROG} ${PAGE}
        RESULT_VARIABLE _result OUTPUT_VARIABLE _output ERROR_VARIABLE _output)
    if(NOT _result EQUAL 0 OR NOT _output MATCHES ": \"[^\"\n]+ - [^\n]+\"")
        string(APPEND _failures "lexgrog finds no description in the NAME section (exit ${_result}):\n${_output}\n")
    endif()
endif()

file(READ ${PAGE} _page)
string(REGEX MATCH "\n\\.TH [^\n]*" _title "\n${_page}")
string(REPLACE "." "\\." _version_pattern "${VERSION}")
if(NOT _title MATCHES "\"[^\"]* ${_version_pattern}\"")
    string(APPEND _failures "the title line does not name version ${VERSION}:${_title}\n")
endif()

if(PROGRAM)
    # The text of `PROGRAM [COMMAND] --help`; a failure is noted.
    function(help_text result)
        execute_process(COMMAND ${PROGRAM} ${ARGN} --help
            RESULT_VARIABLE _result OUTPUT_VARIABLE _help ERROR_VARIABLE _errors)
        if(NOT _result EQUAL 0)
            set(_failures "${_failures}${PROGRAM} ${ARGN} --help exited with ${_result}:\n${_help}${_errors}\n"
                PARENT_SCOPE)
        endif()
        set(${result} "${_help}" PARENT_SCOPE)
    endfunction()

    help_text(_help)
    # Commands: the words that start the lines under the heading that ends in
    # "COMMANDS:", as CLI11 prints them.
    set(_commands "")
    if(_help MATCHES "COMMANDS:\n(.*)$")
        string(REPLACE "\n" ";" _lines "${CMAKE_MATCH_1}")
        foreach(_line IN LISTS _lines)
            if(_line MATCHES "^  ([a-z][a-z0-9-]*)( |$)")
                list(APPEND _commands ${CMAKE_MATCH_1})
            elseif(NOT _line MATCHES "^ " AND NOT _line STREQUAL "")
                break()
            endif()
        endforeach()
    endif()
    if(_commands STREQUAL "")
        string(APPEND _failures "the help text names no commands:\n${_help}\n")
    endif()

    # In roff source a page writes a dash as \-; -o,--output is two names.
    string(REPLACE "\\-" "-" _plain_page "${_page}")
    string(REGEX MATCHALL "--[a-z][a-z0-9-]*" _options "${_help}")
    # The NAME line, which whatis and apropos show, names every command.
    string(REGEX MATCH "\n\\.SH NAME\n[^\n]*" _name_line "\n${_plain_page}")
    foreach(_command IN LISTS _commands)
        if(NOT _name_line MATCHES "[ ,]${_command}[ ,:]")
            string(APPEND _failures "the NAME line does not name the command ${_command}:${_name_line}\n")
        endif()
    endforeach()

    foreach(_command IN LISTS _commands)
        # Each command is a subsection of its own.
        if(NOT _plain_page MATCHES "\n\\.SS \"?${_command}[ \"\n]")
            string(APPEND _failures "the help names the command ${_command}; the page has no section for it\n")
        endif()
        help_text(_command_help ${_command})
        string(REGEX MATCHALL "(^|[ ,])--?[a-z][a-z0-9-]*" _command_options "${_command_help}")
        foreach(_option IN LISTS _command_options)
            string(REGEX REPLACE "^[ ,]" "" _option "${_option}")
            list(APPEND _options "${_option}")
        endforeach()
    endforeach()
    list(REMOVE_DUPLICATES _options)
    foreach(_option IN LISTS _options)
        string(FIND "${_plain_page}" "${_option}" _at)
        if(_at LESS 0)
            string(APPEND _failures "the help names ${_option}; the page does not\n")
        endif()
    endforeach()
endif()

if(NOT _failures STREQUAL "")
    message(FATAL_ERROR "${PAGE}:\n${_failures}")
endif()
