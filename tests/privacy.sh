#!/usr/bin/env bash
# A tour through every screen with the real players, under strace: the
# program opens no network socket and no file for writing.
#   bash tests/privacy.sh <folder with tst_soak and the media folders>
set -euo pipefail
cd "$1"
trace="$(mktemp)"
# A grown-up's settings (the school's and the user's) and own recordings are
# there to be read: reading them writes nothing either.
home="$(mktemp -d)"
trap 'rm -rf "$trace" "$home"' EXIT
mkdir -p "$home/etc/tolvank" "$home/config/tolvank" "$home/data/tolvank/stem/Geluid2"
printf '[General]\nmuziek=false\nletters=aeikmnoprst\n' > "$home/etc/tolvank/tolvank.conf"
printf '[General]\nuitleg=false\nwoorden_uit=kam\n' > "$home/config/tolvank/tolvank.conf"
for name in A B rood maandag; do cp Geluid/bravo.wav "$home/data/tolvank/stem/Geluid2/$name.wav"; done
export XDG_CONFIG_DIRS="$home/etc" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data"
TOLVANK_SOAK_TRIPS=2 strace -f -qq -o "$trace" \
  -e trace=socket,connect,open,openat,creat,truncate,rename,renameat,renameat2,unlink,unlinkat,mkdir,mkdirat \
  ./tst_soak > /dev/null
echo "$(grep -c 'open' "$trace") opens, $(grep -c 'socket(' "$trace") sockets traced"
bad=0
if grep -E 'socket\(AF_INET6?,' "$trace"; then echo "FAIL: network socket opened"; bad=1; fi
# Writing: any open for writing or creating, any rename, unlink or new folder.
# The SDL disk driver's /dev/null stands in for the sound card.
if grep -E 'O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|creat\(|truncate\(|rename|unlink|mkdir' "$trace" \
   | grep -v '"/dev/null"\|= -1 E'; then
  echo "FAIL: a file was opened for writing or changed"; bad=1
fi
exit "$bad"
