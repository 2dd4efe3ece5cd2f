#!/usr/bin/env bash
# A tour through every screen with the real players, and two starts of the
# program itself (the second finds the first and ends), under strace: no
# network socket, and no file opened for writing, except the lock and the
# socket of the one running copy in the session's runtime folder. Then the
# corner for grown-ups, where a change is made and a recording kept: those
# write the settings file and the recordings folder, and nothing else.
#   bash tests/privacy.sh <folder with tst_soak, tst_corner, tolvank and the media folders>
set -euo pipefail
cd "$1"
work="$(mktemp -d)"
first=""
# Ends the first copy itself: strace waits for it.
end_first() { kill $(pgrep -P "$first") 2>/dev/null || true; wait "$first" 2>/dev/null || true; first=""; }
cleanup() {
  [ -n "$first" ] && end_first
  rm -rf "$work"
}
trap cleanup EXIT
calls=socket,connect,bind,open,openat,creat,truncate,rename,renameat,renameat2,link,linkat,unlink,unlinkat,mkdir,mkdirat
# A grown-up's settings (the school's and the user's) and own recordings are
# there to be read: reading them writes nothing either.
home="$work/home"
mkdir -p "$home/etc/tolvank" "$home/config/tolvank" "$home/data/tolvank/stem/Geluid2"
printf '[General]\nmuziek=false\nletters=aeikmnoprst\n' > "$home/etc/tolvank/tolvank.conf"
printf '[General]\nuitleg=false\nwoorden_uit=kam\n' > "$home/config/tolvank/tolvank.conf"
for name in A B rood maandag; do cp Geluid/bravo.wav "$home/data/tolvank/stem/Geluid2/$name.wav"; done
# A school's voice installed on this machine stays out of it.
export XDG_CONFIG_DIRS="$home/etc" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_DATA_DIRS="$home/share"
TOLVANK_SOAK_TRIPS=2 strace -f -qq -o "$work/soak" -e trace=$calls ./tst_soak > /dev/null

export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
strace -f -qq -o "$work/first" -e trace=$calls ./tolvank > /dev/null 2>&1 & first=$!
for _ in $(seq 600); do [ -S "$XDG_RUNTIME_DIR/tolvank.socket" ] && break; sleep 0.1; done
[ -S "$XDG_RUNTIME_DIR/tolvank.socket" ] || { echo "FAIL: the first start has no socket"; exit 1; }
strace -f -qq -o "$work/second" -e trace=$calls timeout 10 ./tolvank > /dev/null 2>&1 \
  || { echo "FAIL: the second start did not end by itself"; exit 1; }
end_first

cat "$work/soak" "$work/first" "$work/second" > "$work/all"
echo "$(grep -c 'open' "$work/all") opens, $(grep -c 'socket(' "$work/all") sockets traced"
bad=0
if grep -E 'socket\(AF_INET6?,' "$work/all"; then echo "FAIL: network socket opened"; bad=1; fi
# Writing: any open for writing or creating, any rename, link, unlink or new folder.
# The SDL disk driver's /dev/null stands in for the sound card.
if grep -E 'O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|creat\(|truncate\(|rename|link|mkdir|bind\(' "$work/all" \
   | grep -v "\"/dev/null\"\|= -1 E\|\"$XDG_RUNTIME_DIR/tolvank\.\(lock\|socket\)\""; then
  echo "FAIL: a file was opened for writing or changed"; bad=1
fi

# The corner's test keeps its settings, recordings and microphone file in a
# folder of its own under $TMPDIR; Qt's runtime folder is made beforehand.
mkdir "$home/tmp"
mkdir -m 700 "$home/run"
trace="$work/corner"
TMPDIR="$home/tmp" XDG_RUNTIME_DIR="$home/run" SDL_DISKAUDIOFILEIN=/nonexistent strace -ff -qq -y -o "$trace.thread" -e trace=$calls \
  ./tst_corner switchesWriteTheSettings ownVoice > "$work/corner.log" 2>&1 || { cat "$work/corner.log"; echo "FAIL: tst_corner under strace"; exit 1; }
# One file a thread: threads calling at once (a busy machine) split no call
# into "unfinished" and "resumed" halves that would lose the file's name.
cat "$trace.thread".* > "$trace.raw"
# Files are saved relative to their folder (openat, renameat): -y gives each
# descriptor's path, joined here to the name it is used with.
sed -E 's/[0-9]+<([^>]*)>, "([^"]*)"/"\1\/\2"/g' "$trace.raw" > "$trace"
echo "after a change in the corner: $(grep -cE 'O_CREAT|rename|mkdir' "$trace") writes traced"
if grep -E 'socket\(AF_INET6?,' "$trace"; then echo "FAIL: network socket opened"; bad=1; fi
test_dir="$home/tmp/tst_corner-[^/\"]*"
allowed="\"$test_dir(/microphone\.raw|/config(/tolvank(/\.?tolvank\.conf[^/\"]*)?)?|/data(/tolvank(/stem(/[^\"]*)?)?)?)?\""
if ! grep -E 'O_CREAT| linkat\(|rename' "$trace" | grep -qE "\"$test_dir/config/tolvank/tolvank\.conf\""; then
  echo "FAIL: the corner wrote no settings file"; bad=1
fi
if grep -E 'O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|creat\(|truncate\(|rename|link|mkdir' "$trace" \
   | grep -v '"/dev/null"\|= -1 E' | grep -vE "$allowed"; then
  echo "FAIL: the corner wrote outside the settings file and the recordings folder"; bad=1
fi
exit "$bad"
