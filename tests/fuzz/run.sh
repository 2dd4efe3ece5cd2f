#!/usr/bin/env bash
# Builds the WMF fuzzer with clang, cuts seeds from our pictures and fuzzes for
# the given number of seconds (CI: a short run; by hand: as long as you like).
#   bash tests/fuzz/run.sh <build-dir> <seconds> [more libFuzzer options]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$here/../.."
build="$1"; seconds="$2"; shift 2
cmake -S "$here" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Release > "$build.configure.log" 2>&1 \
  || { cat "$build.configure.log"; exit 1; }
cmake --build "$build" -j2
python3 "$here/seeds.py" "$build/seeds" "$root"/assets/Beeld/*.wmf
mkdir -p "$build/corpus"
# QPainter's warnings about odd files are expected; libFuzzer's own lines stay.
LSAN_OPTIONS="suppressions=$here/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}" "$build/fuzz_wmf" -max_total_time="$seconds" -max_len=8192 -rss_limit_mb=2048 -timeout=10 \
  -print_final_stats=1 "$@" "$build/corpus" "$build/seeds" 2>&1 | grep -v '^QPainter::\|^QFont::'
exit "${PIPESTATUS[0]}"
