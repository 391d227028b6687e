#!/usr/bin/env bash
# Checks what `cmake --install` and scripts/package.sh make of a build folder.
# Usage: scripts/install-check.sh BUILD_DIR CHECK, CHECK one of
#   tree      the installed files in a prefix with a blank in its name, the
#             program run from there, the MIME package read by update-mime-database
#   desktop   desktop-file-validate on the installed desktop entry
#   metainfo  appstreamcli validate --no-net on the installed AppStream file
#   package   the .deb: dpkg-deb --info/--contents, apt-get install --simulate,
#             the program run from the extracted package, lintian where installed
# Exit status 77 (skipped) when a tool the check needs is missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$(cd "$1" && pwd)
check=$2
id=io.github.mivro.Mivro

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAILED: $*" >&2
    exit 1
}
need() {
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "SKIPPED: $tool is not installed (see debian-packages.txt)"
            exit 77
        fi
    done
}
# The program run as from a terminal without a display or a last state.
run_program() {
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_CONFIG_HOME="$work/config" "$@"
}

prefix="$work/my prefix"
install_tree() {
    cmake --install "$build_dir" --prefix "$prefix" >/dev/null || fail "cmake --install --prefix '$prefix'"
}

case "$check" in
tree)
    install_tree
    for f in bin/mivro share/applications/$id.desktop share/mime/packages/$id.xml \
        share/metainfo/$id.metainfo.xml share/icons/hicolor/scalable/apps/$id.svg; do
        [ -f "$prefix/$f" ] || fail "not installed: $f"
    done
    for size in 16 22 24 32 48 64 128 256 512; do
        png="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
        [ -f "$png" ] || fail "not installed: $png"
        # Width and height from the PNG header.
        read -r w h < <(od -An -tu1 -j16 -N8 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
        [ "$w" = "$size" ] && [ "$h" = "$size" ] || fail "$png is ${w}x${h}"
    done
    exec_line=$(grep '^Exec=' "$prefix/share/applications/$id.desktop")
    [ "$exec_line" = "Exec=\"$prefix/bin/mivro\" %f" ] || fail "desktop entry: $exec_line"
    version=$(run_program "$prefix/bin/mivro" --version) || fail "$prefix/bin/mivro --version"
    [ "$version" = "Mivro Ver. 4.3" ] || fail "--version printed: $version"
    if command -v update-mime-database >/dev/null; then
        # A copy, so that the prefix holds nothing the package would not.
        mkdir -p "$work/share"
        cp -r "$prefix/share/mime" "$work/share/mime"
        said=$(XDG_DATA_DIRS="$work/share" update-mime-database "$work/share/mime" 2>&1) \
            || fail "update-mime-database: $said"
        [ -z "$said" ] || fail "update-mime-database: $said"
        grep -q '^application/x-mivro$' "$work/share/mime/types" || fail "the MIME type is not in the database"
        grep -q ':application/x-mivro:\*\.mvf$' "$work/share/mime/globs2" || fail "no *.mvf glob in the database"
    fi
    ;;
desktop)
    need desktop-file-validate
    install_tree
    desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop-file-validate"
    ;;
metainfo)
    need appstreamcli
    install_tree
    appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"
    ;;
package)
    need dpkg-deb dpkg-shlibdeps apt-get
    deb=$("$root/scripts/package.sh" "$build_dir" "$work/out") || fail "scripts/package.sh"
    info=$(dpkg-deb --info "$deb") || fail "dpkg-deb --info"
    for field in 'Package: mivro' 'Version: 4.3-1' 'libqt6widgets6' 'libcups2' 'libharfbuzz0b' 'libicu' \
        'fonts-ipafont-gothic' 'xdg-utils' 'qt6-translations-l10n' 'Recommends:.*printer-driver-cups-pdf'; do
        grep -q -- "$field" <<<"$info" || fail "dpkg-deb --info has no $field"
    done
    contents=$(dpkg-deb --contents "$deb") || fail "dpkg-deb --contents"
    for f in usr/bin/mivro usr/share/applications/$id.desktop usr/share/mime/packages/$id.xml \
        usr/share/metainfo/$id.metainfo.xml usr/share/icons/hicolor/48x48/apps/$id.png \
        usr/share/doc/mivro/copyright; do
        grep -q " \./$f\$" <<<"$contents" || fail "the package holds no $f"
    done
    simulated=$(apt-get install --simulate --no-install-recommends "$deb" 2>&1) \
        || fail "apt-get install --simulate: $simulated"
    grep -q '^Inst mivro ' <<<"$simulated" || fail "apt-get install --simulate did not install it: $simulated"
    dpkg-deb -x "$deb" "$work/extracted" || fail "dpkg-deb -x"
    grep -q '^Exec=/usr/bin/mivro %f$' "$work/extracted/usr/share/applications/$id.desktop" \
        || fail "the packaged desktop entry does not start /usr/bin/mivro"
    version=$(run_program "$work/extracted/usr/bin/mivro" --version) || fail "extracted mivro --version"
    [ "$version" = "Mivro Ver. 4.3" ] || fail "--version printed: $version"
    printers=$(run_program "$work/extracted/usr/bin/mivro" --list-printers) || fail "extracted mivro --list-printers"
    grep -q 'Mivro PDF' <<<"$printers" || fail "--list-printers printed: $printers"
    if command -v lintian >/dev/null; then
        said=$(lintian --tag-display-limit 0 "$deb" 2>/dev/null || true)
        echo "$said"
        ! grep -q '^E:' <<<"$said" || fail "lintian reports errors"
    else
        echo "lintian is not installed: not run"
    fi
    ;;
*)
    fail "unknown check $check"
    ;;
esac
echo "$check: passed"
