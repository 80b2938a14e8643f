#!/bin/bash
# without_7z.sh LAUNCHER PROGRAM: runs the archive tests away from their "7z.dll". Those that need it fail and the others
# pass; a crash would end the run before its summary.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$2" "$work"
status=0
output=$("$1" "$work/$(basename "$2")" 2>&1) || status=$?
output=${output//$'\r'/}
check() { grep -Eq "$1" <<<"$output" || { printf '%s\n\nMissing: %s (exit code %d)\n' "$output" "$1" "$status" >&2 && exit 1; }; }
check '^\[==========\] [0-9]+ tests from [0-9]+ test suites ran'
check '^\[  PASSED  \] [1-9][0-9]* tests?\.'
check '^\[  FAILED  \] Compression\.TheLibraryGoesAtTheSecondIdleCheck$'
check '^[0-9]+ FAILED TESTS?'
((status == 1)) || { echo "exit code $status, not 1" >&2 && exit 1; }
