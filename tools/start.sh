#!/usr/bin/env bash
# Installs what is missing, builds, and starts Tolvank in its own directory
# (it looks for its sounds under the current directory).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target tolvank
cd build/default/bin
exec ./tolvank
