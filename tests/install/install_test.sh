#!/bin/sh
# Installs the build into a temporary DESTDIR, checks the file list, validates the desktop entry
# and the AppStream file, runs the installed almanix-sheet, and starts the installed almanix on
# a test X server to see its tray icon and its settings land under a temporary home.
#
#   install_test.sh <build folder> <source folder> <version, as users see it>
set -eu
build=$1
source=$2
version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
root="$work/root"

DESTDIR="$root" cmake --install "$build" --prefix /usr > "$work/install.log"

fail() { echo "FAIL: $*"; exit 1; }

expected="
usr/bin/almanix
usr/bin/almanix-sheet
usr/libexec/almanix/almanix-sheet-chart
usr/share/almanix/almanix.html
usr/share/almanix/places.idx
usr/share/applications/almanix.desktop
usr/share/doc/almanix/copyright
usr/share/metainfo/org.almanix.Almanix.metainfo.xml
usr/share/icons/hicolor/16x16/apps/almanix.png
usr/share/icons/hicolor/22x22/apps/almanix.png
usr/share/icons/hicolor/24x24/apps/almanix.png
usr/share/icons/hicolor/32x32/apps/almanix.png
usr/share/icons/hicolor/48x48/apps/almanix.png
usr/share/man/man1/almanix.1.gz
usr/share/man/man1/almanix-sheet.1.gz
"
actual=$(cd "$root" && find . -type f | sed 's|^\./||' | sort)
wanted=$(echo "$expected" | sed '/^$/d' | sort)
[ "$actual" = "$wanted" ] || { echo "installed:"; echo "$actual"; fail "file list differs"; }

# A second installation over the first replaces the places index by a rename (a new file), never
# rewriting the one a running copy may be reading, and leaves nothing beside it.
index="$root/usr/share/almanix/places.idx"
before=$(stat -c %i "$index")
DESTDIR="$root" cmake --install "$build" --prefix /usr > "$work/install2.log"
[ "$(stat -c %i "$index")" != "$before" ] || fail "places.idx rewritten in place"
actual=$(cd "$root" && find . -type f | sed 's|^\./||' | sort)
[ "$actual" = "$wanted" ] || { echo "installed:"; echo "$actual"; fail "second installation"; }

desktop-file-validate "$root/usr/share/applications/almanix.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.almanix.Almanix.metainfo.xml" \
  > "$work/appstream.log" 2>&1 || { cat "$work/appstream.log"; fail "AppStream file"; }

grep -qF "<project_license>GPL-3.0-or-later</project_license>" \
  "$root/usr/share/metainfo/org.almanix.Almanix.metainfo.xml" || fail "the AppStream licence"
head -1 "$root/usr/share/doc/almanix/copyright" \
  | grep -qF "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" \
  || fail "the copyright file is not in the machine-readable format"
grep -q "^License: CC-BY-4.0" "$root/usr/share/doc/almanix/copyright" \
  || fail "the copyright file does not credit the GeoNames data"

said=$("$root/usr/bin/almanix-sheet" --version)
[ "$said" = "almanix-sheet $version" ] || fail "almanix-sheet --version said: $said"
gzip -dc "$root/usr/share/man/man1/almanix.1.gz" | head -1 | grep -qF "\"Almanix $version\"" \
  || fail "the manual page does not carry the version $version"
grep -qF "<release version=\"$version\"" "$root/usr/share/metainfo/org.almanix.Almanix.metainfo.xml" \
  || fail "the AppStream file does not carry the version $version"
"$root/usr/bin/almanix-sheet" --date 2024-06-21 --lat 48.8 --lon 2.3 > /dev/null \
  || fail "almanix-sheet"
# The chart is drawn by the installed helper, started by the installed almanix-sheet.
"$root/usr/bin/almanix-sheet" --chart day --date 2024-06-21 --lat 48.8 --lon 2.3 \
  > "$work/day.svg" || fail "almanix-sheet --chart"
grep -q "<svg" "$work/day.svg" || fail "almanix-sheet --chart wrote no SVG"

harness="$source/tests/x11/with-x-session.sh"
if [ -x "$harness" ]; then
  home="$work/home"
  mkdir -p "$home"
  HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$work/run" \
    "$harness" sh "$source/tests/install/installed_tray.sh" "$root/usr/bin/almanix" "$home" \
    || fail "installed tray program"
fi
echo "install tree OK"
