# What the tests of a Windows build add to their environment. Under Wine, in a
# cross build: a prefix in the build folder, made by the first test that runs,
# so that nothing of the user's own Wine set-up is read or changed; Wine's debug
# log off; no offer to install its .NET and HTML engines; and a UTF-8 locale,
# without which Wine cannot turn a file name beyond ASCII into a Unix one
# (a fresh machine or container often has no locale set at all).
set(FERNWICK_WINE_ENVIRONMENT "")
if(WIN32 AND CMAKE_CROSSCOMPILING)
    set(FERNWICK_WINE_ENVIRONMENT
        "WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefix"
        "WINEDEBUG=-all"
        "WINEDLLOVERRIDES=mscoree,mshtml="
        "LC_ALL=C.UTF-8")
endif()
