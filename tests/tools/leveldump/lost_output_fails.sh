#!/usr/bin/env bash
# Output that cannot be written is no success: each level tool whose
# standard output is a full disk (/dev/full) says so in one line on
# standard error and exits non-zero (the checker with 2, as for input it
# could not read), where they used to exit 0 with the usage or the verdict
# lost. Exits 77 (skipped) without /dev/full.
#
#   lost_output_fails.sh LEVELDUMP LEVELVIEW LEVELCHECK
set -uo pipefail
dump="$1" view="$2" check="$3"
if [ ! -c /dev/full ]; then
  echo "/dev/full is missing: the full-disk runs are skipped"
  exit 77
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$dump" --type 1 >"$work/level.json" 2>"$work/err" || {
  echo "the level was not dumped:"
  cat "$work/err"
  exit 1
}

failed=0
expect() {  # what, status, then the command, its output on /dev/full
  local what="$1" want="$2" name
  shift 2
  name="$(basename "$1")"
  "$@" >/dev/full 2>"$work/err" </dev/null
  local status=$?
  if [ "$status" -ne "$want" ] || [ "$(cat "$work/err")" != "$name: cannot write standard output: No space left on device" ]; then
    echo "$what: status $status (want $want), standard error:"
    cat "$work/err"
    failed=1
  fi
}
for program in "$dump" "$view" "$check"; do
  status=1
  [ "$program" = "$check" ] && status=2
  expect "$(basename "$program") --help" "$status" "$program" --help
done
expect "the verdict on a level" 2 "$check" "$work/level.json"

[ "$failed" -eq 0 ] && echo "Every lost output was reported, with a status other than 0."
exit "$failed"
