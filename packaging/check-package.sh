#!/usr/bin/env bash
# Builds the Debian package in a build folder, checks its files and
# dependencies, unpacks it into a scratch root and starts the unpacked program
# from another directory: it must find its pictures and sounds there.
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

dpkg -x "$deb" "$work/root"
appstreamcli validate --no-net "$work/root/usr/share/metainfo/be.korvex.Tolvank.metainfo.xml"
grep -qx 'Path=/opt/tolvank' "$work/root/usr/share/applications/be.korvex.Tolvank.desktop" || fail "desktop entry has no Path"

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
