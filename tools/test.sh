#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the whole suite on the
# normal build, then the suites labelled "sanitize" under AddressSanitizer and
# UBSan, and those labelled "tsan" under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake --preset default
cmake --build --preset default
ctest --preset default
cmake --preset sanitize
cmake --build --preset sanitize
ctest --preset sanitize
cmake --preset tsan
cmake --build --preset tsan
ctest --preset tsan
