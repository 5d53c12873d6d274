#!/usr/bin/env bash
# Input that is not a level makes the level checker say why on standard
# error, print nothing on standard output and exit with status 2, whether
# it comes on standard input or as a file.
#
#   bad_input_exit_2.sh LEVELCHECK
set -uo pipefail
check="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

inputs=('' '{' '[1, 2]' '{"width": 3}' 'null' '{"width": 1e999}')
failed=0
expect_2() {
  local what="$1"
  shift
  "$@" >"$work/out" 2>"$work/err"
  local status=$?
  if [ "$status" -ne 2 ] || [ -s "$work/out" ] || ! grep -q "^levelcheck: " "$work/err"; then
    echo "$what: status $status, standard error:"
    cat "$work/err"
    failed=1
  fi
}
for i in "${!inputs[@]}"; do
  printf '%s' "${inputs[$i]}" >"$work/level$i.json"
  expect_2 "standard input '${inputs[$i]}'" "$check" <"$work/level$i.json"
  expect_2 "file '${inputs[$i]}'" "$check" "$work/level$i.json"
done
head -c 4096 /dev/urandom >"$work/noise.json"
expect_2 "random bytes" "$check" "$work/noise.json"
expect_2 "a missing file" "$check" "$work/missing.json"
expect_2 "a folder" "$check" "$work"
expect_2 "an unknown flag" "$check" --strict
[ "$failed" -eq 0 ] && echo "Every bad input was refused with status 2."
exit "$failed"
