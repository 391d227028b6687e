#!/usr/bin/env bash
# Install what is missing, build, and start the program with the given arguments.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/setup.sh" "$root/build" >&2
"$root/scripts/cups.sh" ensure >&2 || echo "run.sh: the printing service could not be started; only the built-in PDF printer is available" >&2
exec "$root/build/mivro" "$@"
