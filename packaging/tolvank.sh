#!/bin/sh
# Starts Tolvank in its own folder: it finds its sounds under the current
# directory and its pictures beside the executable.
here="$(dirname "$(readlink -f "$0")")"
cd "$here/../../opt/tolvank" || exit 1
exec ./tolvank "$@"
