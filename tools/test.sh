#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the whole suite on the
# normal build, then the suites labelled "sanitize" under AddressSanitizer and
# UBSan, and those labelled "tsan" under ThreadSanitizer. Warnings are errors here.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake --preset default -DTOLVANK_WERROR=ON
cmake --build --preset default
ctest --preset default
cmake --preset sanitize -DTOLVANK_WERROR=ON
cmake --build --preset sanitize
ctest --preset sanitize
cmake --preset tsan -DTOLVANK_WERROR=ON
cmake --build --preset tsan
ctest --preset tsan
