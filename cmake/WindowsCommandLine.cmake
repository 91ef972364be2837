# fernwick_windows_command_line(<target>): what a Windows build of fernwick-cli
# adds to the program. Does nothing elsewhere.
# - The resource script packaging/windows/fernwick-cli.rc.in: the manifest and
#   the version block, with the project's version written in.
# - The C and C++ runtimes linked in, so that fernwick-cli.exe runs by itself,
#   with no compiler DLL beside it.
# - shell32, whose CommandLineToArgvW splits the wide command line
#   (src/cli/Utf8CommandLine.cpp).
function(fernwick_windows_command_line target)
    if(NOT WIN32)
        return()
    endif()
    if(CMAKE_SIZEOF_VOID_P EQUAL 8)
        set(FERNWICK_MANIFEST_ARCHITECTURE amd64)
    else()
        set(FERNWICK_MANIFEST_ARCHITECTURE X86)
    endif()
    set(_folder ${CMAKE_CURRENT_BINARY_DIR}/windows)
    set(FERNWICK_CLI_MANIFEST_FILE ${_folder}/${target}.manifest)
    set(_script ${_folder}/${target}.rc)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/fernwick-cli.manifest.in
        ${FERNWICK_CLI_MANIFEST_FILE} @ONLY)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/fernwick-cli.rc.in ${_script} @ONLY)
    target_sources(${target} PRIVATE ${_script})
    set_source_files_properties(${_script} PROPERTIES OBJECT_DEPENDS ${FERNWICK_CLI_MANIFEST_FILE})
    if(MINGW)
        target_link_options(${target} PRIVATE -static -static-libgcc -static-libstdc++)
    elseif(MSVC)
        # The resource script brings the manifest; the linker must not add one.
        target_link_options(${target} PRIVATE /MANIFEST:NO)
        set_property(TARGET ${target} PROPERTY
            MSVC_RUNTIME_LIBRARY "MultiThreaded$<$<CONFIG:Debug>:Debug>")
    endif()
    target_link_libraries(${target} PRIVATE shell32)
endfunction()
