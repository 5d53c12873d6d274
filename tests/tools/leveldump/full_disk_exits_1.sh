#!/usr/bin/env bash
# A level dump whose JSON or picture cannot be written (a full disk:
# /dev/full) names what failed on standard error and exits with status 1;
# it used to lose the JSON and exit 0. Exits 77 (skipped) without /dev/full.
#
#   full_disk_exits_1.sh LEVELDUMP
set -uo pipefail
dump="$1"
if [ ! -c /dev/full ]; then
  echo "/dev/full is missing: the full-disk runs are skipped"
  exit 77
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

failed=0
check() {  # what, expected message, then the status and files of the run
  local what="$1" message="$2" status="$3"
  if [ "$status" -ne 1 ] || ! grep -qF "$message" "$work/err"; then
    echo "$what: status $status, standard error:"
    tail -n 5 "$work/err"
    failed=1
  fi
}

"$dump" --type 1 >/dev/full 2>"$work/err"
check "JSON to /dev/full" "leveldump: cannot write the JSON to standard output: No space left on device" $?
"$dump" --hub --png /dev/full >"$work/out" 2>"$work/err"
check "picture to /dev/full" "leveldump: cannot write /dev/full" $?

[ "$failed" -eq 0 ] && echo "Every failed write was reported with status 1."
exit "$failed"
