#!/usr/bin/env bash
# Builds a Debian package of the program from a build folder: the tree that
# `cmake --install` puts under /usr, stripped, with the libraries it links
# (found by dpkg-shlibdeps), the fonts and tools it needs at run time, and
# maintainer scripts that update the MIME and desktop databases.
# Usage: scripts/package.sh [BUILD_DIR] [OUTPUT_DIR]   (prints the .deb's path)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$(cd "${1:-$root/build}" && pwd)
out_dir=${2:-$build_dir/package}
mkdir -p "$out_dir"
out_dir=$(cd "$out_dir" && pwd)

for tool in dpkg-deb dpkg-shlibdeps dpkg-architecture; do
    if ! command -v "$tool" >/dev/null; then
        echo "package.sh: $tool is missing (Debian package dpkg-dev)" >&2
        exit 1
    fi
done

cached() { sed -n "s/^$1:[A-Z]*=//p" "$build_dir/CMakeCache.txt"; }
version=$(cached CMAKE_PROJECT_VERSION)
revision=1
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
stage=$work/stage

DESTDIR=$stage cmake --install "$build_dir" --prefix /usr --strip >/dev/null

doc=$stage/usr/share/doc/mivro
install -d -m 755 "$doc"
install -m 644 "$root/data/debian/copyright" "$doc/copyright"
{
    echo "mivro ($version-$revision) unstable; urgency=medium"
    echo
    echo "  * Package of Mivro $version."
    echo
    echo " -- Mivro <mivro@example.jp>  $(date -R -d @"${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2>/dev/null || date +%s)}")"
} | gzip -9n >"$doc/changelog.Debian.gz"
chmod 644 "$doc/changelog.Debian.gz"

# The libraries the program links, as dpkg-shlibdeps finds them.
mkdir -p "$work/src/debian"
printf 'Source: mivro\n\nPackage: mivro\nArchitecture: any\n' >"$work/src/debian/control"
libs=$(cd "$work/src" && dpkg-shlibdeps -O "$stage/usr/bin/mivro" 2>/dev/null | sed -n 's/^shlibs:Depends=//p')
if [ -z "$libs" ]; then
    echo "package.sh: dpkg-shlibdeps found no libraries for usr/bin/mivro" >&2
    exit 1
fi

install -d -m 755 "$stage/DEBIAN"
install -m 755 "$root/data/debian/postinst" "$root/data/debian/postrm" "$stage/DEBIAN/"
size=$(du -sk --exclude=DEBIAN "$stage" | cut -f1)
cat >"$stage/DEBIAN/control" <<EOF
Package: mivro
Version: $version-$revision
Architecture: $arch
Maintainer: Mivro <mivro@example.jp>
Installed-Size: $size
Depends: $libs, libqt6svg6, fonts-ipafont-gothic, fonts-ipafont-mincho, xdg-utils, qt6-translations-l10n
Recommends: cups, printer-driver-cups-pdf, fonts-noto-cjk, fonts-noto-color-emoji, shared-mime-info, desktop-file-utils, qt6-gtk-platformtheme
Section: text
Priority: optional
Homepage: $(cached MIVRO_HOME_PAGE)
Description: print a short sign in letters as large as the sheet allows
 Mivro prints a short text (a sign, a notice, a poster of a few lines) in
 letters as large as the sheet of paper allows, and shows the sheet in a
 live preview while you type. Each line, or all lines alike, is sized to
 fill the chosen print area; vertical writing, shadow and outline lettering,
 frames and backgrounds are available. Documents are ".mvf" settings files
 that the Windows version of the program reads and writes too.
EOF

deb=$out_dir/mivro_${version}-${revision}_${arch}.deb
# Only the already compressed binary dominates; a quick compression is enough.
dpkg-deb --root-owner-group -Zxz -z1 --build "$stage" "$deb" >/dev/null
echo "$deb"
