#!/usr/bin/env bash
# "--help" makes each level tool print its usage on standard output, and
# nothing on standard error, and exit with status 0.
#
#   help_exits_0.sh PROGRAM...
set -uo pipefail
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

failed=0
for program in "$@"; do
  name="$(basename "$program")"
  for flag in --help -h; do
    "$program" "$flag" >"$work/out" 2>"$work/err" </dev/null
    status=$?
    if [ "$status" -ne 0 ] || ! grep -q "^usage: $name " "$work/out" || [ -s "$work/err" ]; then
      echo "$name $flag: status $status, standard output:"
      cat "$work/out"
      echo "standard error:"
      cat "$work/err"
      failed=1
    fi
  done
done
[ "$failed" -eq 0 ] && echo "Every level tool printed its usage for --help and exited 0."
exit "$failed"
