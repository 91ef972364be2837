# Warnings are errors for everything we compile; sanitizers are switched on
# for every target when FERNWICK_SANITIZE is set.

add_library(fernwick_options INTERFACE)
if(MSVC)
    target_compile_options(fernwick_options INTERFACE /W4 /WX /permissive- /utf-8)
else()
    target_compile_options(fernwick_options INTERFACE
        -Wall -Wextra -Wpedantic -Werror)
endif()

if(FERNWICK_SANITIZE)
    set(_fernwick_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all
        -fno-omit-frame-pointer)
    target_compile_options(fernwick_options INTERFACE ${_fernwick_sanitizers})
    target_link_options(fernwick_options INTERFACE ${_fernwick_sanitizers})
endif()
