#!/usr/bin/env bash
# Builds the static Qt that Fernwick.exe links: Debian's own qt6-base source,
# the version of the machine's qt6-base-dev (whose moc, rcc and uic serve as the
# host tools), cross-built with MinGW-w64 for 64-bit Windows with only what the
# window needs.
#
#   packaging/windows/build-qt.sh                 build, or reuse the cache
#   packaging/windows/build-qt.sh --print-prefix  only say where it goes
#
# The result goes to a folder outside the source tree, named by Qt's version and
# a digest of the options below:
#   ${FERNWICK_QT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/fernwick}/qt-<version>-mingw-w64-x86_64-static-<digest>
# A folder that holds a finished build is reused, so a second run takes a
# moment; a folder left by a build that stopped half-way is built again.
# FERNWICK_QT_JOBS sets the number of compile jobs (all cores by default).
#
# Needs: dpkg-dev (dpkg-source), g++-mingw-w64-x86-64-posix, cmake, ninja-build,
# qt6-base-dev, and root or sudo once, to add the deb-src entry for apt.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
toolchain=$source_dir/cmake/toolchains/mingw-w64-x86_64.cmake

# Qt's source package and its version: those of the host tools.
read -r qt_source qt_version < <(dpkg-query -W -f='${source:Package} ${source:Version}\n' qt6-base-dev)
qt_upstream=${qt_version%%+*}
qt_upstream=${qt_upstream%%-*}

# Everything the build is told. The window needs Core, Gui, Widgets and, for its
# tests, Test; the Windows platform plugin shows it and the offscreen plugin
# runs the tests without a display. Everything else is off, and the third-party
# libraries are Qt's own copies, built in. Three switches make 6.4.2 build here:
# the distribution's source drops the WinTab header (tabletevent), and a static
# Windows platform plugin fails to link with Direct2D or DirectWrite 3. OpenGL
# stays (loaded at run time): the Windows platform plugin of 6.4.2 needs it.
options=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=OFF
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DQT_BUILD_TESTS=OFF
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_BENCHMARKS=OFF
    -DQT_BUILD_MANUAL_TESTS=OFF
    -DFEATURE_sql=OFF
    -DFEATURE_network=OFF
    -DFEATURE_dbus=OFF
    -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF
    -DFEATURE_xml=OFF
    -DFEATURE_vulkan=OFF
    -DFEATURE_jpeg=OFF
    -DFEATURE_gif=OFF
    -DFEATURE_system_zlib=OFF
    -DFEATURE_system_pcre2=OFF
    -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_freetype=OFF
    -DFEATURE_system_png=OFF
    -DFEATURE_tabletevent=OFF
    -DFEATURE_direct2d=OFF
    -DFEATURE_directwrite3=OFF
)

digest=$({ printf '%s\n' "$qt_version" "${options[@]}"; cat "$toolchain"; } | sha256sum | cut -c1-12)
cache=${FERNWICK_QT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/fernwick}
prefix=$cache/qt-$qt_upstream-mingw-w64-x86_64-static-$digest
stamp=$prefix/fernwick-qt-build.txt

if [[ ${1:-} == --print-prefix ]]; then
    echo "$prefix"
    exit 0
fi

if [[ -f $stamp ]]; then
    echo "build-qt: reusing $prefix"
    exit 0
fi

as_root() {
    if [[ $(id -u) -eq 0 ]]; then "$@"; else sudo "$@"; fi
}

# apt needs a deb-src entry for the archive the host's qt6-base-dev came from.
# It is made from the machine's own deb entries for that archive, once.
ensure_source_entry() {
    if apt-cache showsrc "$qt_source" 2>/dev/null | grep -qx "Version: $qt_version"; then
        return
    fi
    local uri entry=/etc/apt/sources.list.d/fernwick-deb-src.sources
    uri=$(apt-cache policy "$qt_source-dev" qt6-base-dev 2>/dev/null |
        awk '$1 ~ /^[0-9]+$/ && $2 ~ /^[a-z]+:\/\// { print $2; exit }')
    if [[ -z $uri ]]; then
        echo "build-qt: no apt archive offers qt6-base-dev $qt_version" >&2
        exit 1
    fi
    local stanzas="" found
    # deb822 files: each paragraph of Types "deb" for that address, as deb-src.
    local file
    for file in /etc/apt/sources.list.d/*.sources; do
        [[ -f $file && $file != "$entry" ]] || continue
        # An address matches with or without its closing "/".
        found=$(awk -v uri="${uri%/}" 'BEGIN { RS = ""; ORS = "\n\n" }
            {
                types = ""; found = 0
                n = split($0, lines, "\n")
                for (i = 1; i <= n; i++) {
                    if (lines[i] ~ /^Types:/) types = lines[i]
                    if (lines[i] ~ /^URIs:/) {
                        count = split(lines[i], words, /[ \t]+/)
                        for (w = 2; w <= count; w++) {
                            sub(/\/$/, "", words[w])
                            if (words[w] == uri) found = 1
                        }
                    }
                }
                if (!found || types !~ /[ \t]deb([ \t]|$)/ || types ~ /deb-src/) next
                out = ""
                for (i = 1; i <= n; i++) {
                    if (lines[i] ~ /^#/) continue
                    out = out (lines[i] ~ /^Types:/ ? "Types: deb-src" : lines[i]) "\n"
                }
                print out
            }' "$file")
        # The command's output has lost the empty line after its last paragraph.
        [[ -z $found ]] || stanzas+=$found$'\n\n'
    done
    # One-line entries in sources.list and *.list.
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [[ -f $file ]] || continue
        while read -r kind rest; do
            [[ $kind == deb ]] || continue
            local options="" words
            if [[ $rest == \[* ]]; then
                options=${rest%%]*}
                options=${options#[}
                rest=${rest#*]}
            fi
            read -r -a words <<<"$rest"
            [[ ${words[0]%/} == "${uri%/}" ]] || continue
            stanzas+="Types: deb-src"$'\n'"URIs: ${words[0]}"$'\n'"Suites: ${words[1]}"$'\n'
            stanzas+="Components: ${words[*]:2}"$'\n'
            if [[ $options =~ signed-by=([^ ]+) ]]; then
                stanzas+="Signed-By: ${BASH_REMATCH[1]}"$'\n'
            fi
            stanzas+=$'\n'
        done <"$file"
    done
    if [[ -z $stanzas ]]; then
        echo "build-qt: no deb entry for $uri to make a deb-src entry of" >&2
        exit 1
    fi
    echo "build-qt: adding $entry for $uri"
    printf '# Made by Fernwick'"'"'s packaging/windows/build-qt.sh: the source of Qt.\n%s' \
        "$stanzas" | as_root tee "$entry" >/dev/null
    as_root apt-get update
    if ! apt-cache showsrc "$qt_source" | grep -qx "Version: $qt_version"; then
        echo "build-qt: apt offers no source of $qt_source $qt_version" >&2
        exit 1
    fi
}

ensure_source_entry

rm -rf "$prefix"
work=$cache/work-$qt_upstream-$digest
rm -rf "$work"
mkdir -p "$work"
# Run by root, apt downloads as its own unprivileged user (_apt) only into a
# folder that user may write and reach, which the cache under /root is not: the
# download goes to a temporary folder of _apt's.
download=$(mktemp -d)
trap 'rm -rf "$download"' EXIT
if [[ $(id -u) -eq 0 ]] && id -u _apt >/dev/null 2>&1; then
    chmod 755 "$download"
    chown _apt "$download"
fi
cd "$download"
# apt checks the .dsc and the tarballs against the archive's signed index; the
# extraction checks each tarball against the .dsc's checksums once more.
apt-get source --print-uris "$qt_source=$qt_version" | grep "^'" >"$work/uris.txt"
apt-get source --download-only "$qt_source=$qt_version"
dsc=$(ls "$download"/*.dsc)
dpkg-source --require-strong-checksums -x "$dsc" "$work/qtbase"

mkdir -p "$work/build"
cmake -S "$work/qtbase" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    "${options[@]}"
cmake --build "$work/build" -j"${FERNWICK_QT_JOBS:-$(nproc)}"
cmake --install "$work/build"

{
    echo "Qt $qt_version for 64-bit Windows (MinGW-w64), static, built from"
    echo "Debian's source package $qt_source $qt_version ($(basename "$dsc"))"
    echo "by Fernwick's packaging/windows/build-qt.sh with:"
    printf '  %s\n' "${options[@]}"
    echo "The source package's files, where apt found them, with their size and checksum:"
    sed 's/^/  /' "$work/uris.txt"
} >"$stamp.tmp"
# Qt's licences, which go with every copy of a program that links it.
mkdir -p "$prefix/licenses"
cp "$work/qtbase/LICENSES"/*.txt "$prefix/licenses/"
rm -rf "$work"
mv "$stamp.tmp" "$stamp"
echo "build-qt: installed $prefix"
