#!/usr/bin/env bash
# Checks the library search path of every program of the build and of the
# Debian package: no RUNPATH or RPATH entry may be empty or relative (the
# loader takes those from the current folder), except $ORIGIN-based ones.
#   check_runpath.sh READELF BUILD_DIR [DPKG_DEB]
set -euo pipefail
readelf=$1
build=$2
dpkg_deb=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
checked=0

is_elf() { [ "$(head -c 4 "$1" | od -An -c | tr -d ' ')" = '177ELF' ]; }

check_program() {
    local program=$1 paths entry
    checked=$((checked + 1))
    paths=$("$readelf" -d "$program" | sed -n 's/.*(\(RUNPATH\|RPATH\)).*\[\(.*\)\]$/\2/p')
    [ -n "$paths" ] || return 0
    while IFS= read -r line; do
        # Every colon-separated entry, the empty ones too.
        while IFS= read -r entry; do
            case $entry in
            '') echo "$program: an empty entry in [$line]"; failed=1 ;;
            /* | '$ORIGIN' | '$ORIGIN/'* | '${ORIGIN}' | '${ORIGIN}/'*) ;;
            *) echo "$program: the relative entry $entry in [$line]"; failed=1 ;;
            esac
        done < <(printf '%s\n' "$line" | awk -F: '{ for (i = 1; i <= NF; i++) print $i; if (NF == 0) print "" }')
    done <<<"$paths"
}

check_folder() { # folder what
    local before=$checked
    while IFS= read -r -d '' file; do
        if is_elf "$file"; then
            check_program "$file"
        fi
    done < <(find "$1" -type f -perm -u+x -not -path '*/_CPack_Packages/*' -print0)
    echo "$2: $((checked - before)) programs"
}

check_folder "$build" "the build"
[ -x "$build/src/cli/fernwick-cli" ] || { echo "no fernwick-cli in $build"; failed=1; }

if [ -n "$dpkg_deb" ]; then
    shopt -s nullglob
    packages=("$build"/fernwick_*.deb)
    if [ "${#packages[@]}" -ne 1 ]; then
        echo "expected one package fernwick_*.deb in $build, found ${#packages[@]}"
        failed=1
    else
        "$dpkg_deb" -x "${packages[0]}" "$work/package"
        check_folder "$work/package" "the package"
        [ -x "$work/package/usr/bin/fernwick-cli" ] || { echo "no usr/bin/fernwick-cli in the package"; failed=1; }
    fi
fi
exit $failed
