#!/usr/bin/env bash
# Builds the Debian package in a build folder, checks its files, dependencies,
# desktop entry, stripped program and copyright, unpacks it into a scratch root
# and starts the unpacked program from another directory: it must find its
# pictures and sounds there, and run on X11 when told to use Wayland.
#   bash packaging/check-package.sh <build-dir>
set -euo pipefail
build="$(cd "$1" && pwd)"
root_src="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

version="$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")"
(cd "$build" && cpack -G DEB -B "$work/out" > "$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack"; }
deb="$work/out/tolvank_${version}_amd64.deb"
[ -f "$deb" ] || fail "no $(basename "$deb") in: $(ls "$work/out")"
echo "package: $(basename "$deb"), $(du -k "$deb" | cut -f1) KiB"

# Files: the program with its five media folders, launcher, desktop entry, icons, metainfo.
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' > "$work/files"
for f in /opt/tolvank/tolvank /usr/bin/tolvank /usr/share/applications/be.korvex.Tolvank.desktop \
         /usr/share/metainfo/be.korvex.Tolvank.metainfo.xml \
         /usr/share/icons/hicolor/scalable/apps/be.korvex.Tolvank.svg \
         /usr/share/icons/hicolor/48x48/apps/be.korvex.Tolvank.png \
         /usr/share/icons/hicolor/256x256/apps/be.korvex.Tolvank.png; do
  grep -qx "$f" "$work/files" || fail "$f missing from the package"
done
for folder in Beeld Beeld2 Geluid Geluid2 Geluid3; do
  want="$(find "$root_src/assets/$folder" -type f | wc -l)"
  got="$(grep -c "^/opt/tolvank/$folder/[^/]\+$" "$work/files" || true)"
  [ "$want" = "$got" ] || fail "$folder: $got files packed, $want in assets"
done
grep -v '/$' "$work/files" | grep -v '^/opt/tolvank/\|^/usr/bin/tolvank$\|^/usr/share/\(applications\|metainfo\|icons\|doc\)/' \
  && fail "stray files in the package" || true
echo "files: $(grep -vc '/$' "$work/files") ($(grep -c '^/opt/tolvank/' "$work/files") under /opt/tolvank)"

# Dependencies: Debian run-time packages that exist in the archive, no -dev packages.
depends="$(dpkg-deb -f "$deb" Depends)"
echo "depends: $depends"
for p in $(echo "$depends" | tr ',|' '\n\n' | sed 's/(.*)//; s/ //g' | sort -u); do
  case "$p" in *-dev) fail "build package $p in Depends" ;; esac
  apt-cache show "$p" > /dev/null 2>&1 || fail "$p is no Debian package"
done
for p in libqt6widgets6 libsdl2-mixer-2.0-0 timgm6mb-soundfont; do
  echo "$depends" | grep -q "\b$p\b" || fail "$p missing from Depends"
done

recommends="$(dpkg-deb -f "$deb" Recommends)"
echo "recommends: $recommends"
echo "$recommends" | grep -q '\bqt6-wayland\b' || fail "qt6-wayland missing from Recommends"

dpkg -x "$deb" "$work/root"
appstreamcli validate --no-net "$work/root/usr/share/metainfo/be.korvex.Tolvank.metainfo.xml"
desktop-file-validate "$work/root/usr/share/applications/be.korvex.Tolvank.desktop" || fail "desktop entry not valid"
grep -qx 'Path=/opt/tolvank' "$work/root/usr/share/applications/be.korvex.Tolvank.desktop" || fail "desktop entry has no Path"

# No debug information in the package (the build keeps it).
readelf -S "$work/root/opt/tolvank/tolvank" | grep -q '\.debug_\|\.symtab' && fail "the program is not stripped"
echo "program: $(du -k "$work/root/opt/tolvank/tolvank" | cut -f1) KiB, stripped"

# The licences reach the user: a machine-readable copyright file whose every
# licence named in a Files paragraph has its text, and the credits.
doc="$work/root/usr/share/doc/tolvank"
[ -f "$doc/CREDITS.md" ] || fail "no credits in $doc"
head -1 "$doc/copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  || fail "$doc/copyright is not in the machine-readable format"
awk '/^Files:/ {files = 1} /^$/ {files = 0} files && /^License:/ {sub(/^License: */, ""); gsub(/ and /, "\n"); print}' "$doc/copyright" |
  sort -u > "$work/licences"
[ -s "$work/licences" ] || fail "no Files paragraph names a licence"
while read -r licence; do
  grep -q "^License: $licence\$" "$doc/copyright" || fail "no text for the licence $licence"
done < "$work/licences"
echo "copyright: licences $(tr '\n' ' ' < "$work/licences")"

# Start the unpacked program from elsewhere; after the 3 s splash the start
# screen shows its picture and starts the tune. It must still run at 15 s
# (then ended with SIGKILL, so that nothing it does on the way out can hang the check).
mkdir "$work/elsewhere"
cd "$work/elsewhere"
status=0
QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null \
  strace -f -e trace=openat -o "$work/trace" timeout -s KILL 15 "$work/root/usr/bin/tolvank" > "$work/run.log" 2>&1 || status=$?
[ "$status" = 137 ] || { cat "$work/run.log"; fail "the program ended early (status $status)"; }
# (The tune opens on a worker thread, so strace may split its line in two.)
for f in Beeld/lezen.gif Geluid/zorba.mid; do
  grep -q "\"$work/root/opt/tolvank/$f\", O_RDONLY" "$work/trace" || fail "the unpacked program did not look for $f"
  grep -q "\"$work/root/opt/tolvank/$f\", O_RDONLY.*= -1" "$work/trace" && fail "the unpacked program did not find $f"
done
echo "the unpacked program started from $PWD and opened Beeld/lezen.gif and Geluid/zorba.mid"

# Told to use Wayland, without Qt's Wayland plugin (or without a compositor),
# the launcher's program runs through X11 instead of ending.
status=0
QT_QPA_PLATFORM=wayland SDL_AUDIODRIVER=dummy xvfb-run -a timeout -s KILL 6 "$work/root/usr/bin/tolvank" \
  > "$work/wayland.log" 2>&1 || status=$?
[ "$status" = 137 ] || { cat "$work/wayland.log"; fail "with QT_QPA_PLATFORM=wayland the program ended (status $status)"; }
echo "with QT_QPA_PLATFORM=wayland the program ran on X11"
