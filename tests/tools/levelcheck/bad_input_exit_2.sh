#!/usr/bin/env bash
# Input that is not a level makes the level checker say why in one line on
# standard error, in printable form whatever the input held, print nothing
# on standard output and exit with status 2, whether it comes on standard
# input or as a file. Input past the bound (64 MiB) is turned away once the
# bound is passed, and a named file that is no regular file before it is
# read: both used to be read whole, without a limit.
#
#   bad_input_exit_2.sh LEVELCHECK
set -uo pipefail
check="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

inputs=('' '{' '[1, 2]' '{"width": 3}' 'null' '{"width": 1e999}' $'\x89PNG\r\n\x1a\n' $'{"a": "\xff\xfe"}')
failed=0
expect_2() {  # what, what standard error must hold, then the command
  local what="$1" says="$2" lines=1
  shift 2
  # A bad flag is followed by the usage.
  [ "$1" = --usage ] && { lines=2; shift; }
  "$@" >"$work/out" 2>"$work/err"
  local status=$?
  if [ "$status" -ne 2 ] || [ -s "$work/out" ] || [ "$(wc -l <"$work/err")" -ne "$lines" ] \
    || ! grep -q "^levelcheck: " "$work/err" || ! grep -qF -- "$says" "$work/err" \
    || LC_ALL=C grep -q '[^[:print:]]' "$work/err"; then
    echo "$what: status $status, standard error:"
    LC_ALL=C cat -v "$work/err"
    failed=1
  fi
}
for i in "${!inputs[@]}"; do
  printf '%s' "${inputs[$i]}" >"$work/level$i.json"
  shown="$(printf '%q' "${inputs[$i]}")"
  expect_2 "standard input $shown" "" "$check" <"$work/level$i.json"
  expect_2 "file $shown" "" "$check" "$work/level$i.json"
done
expect_2 "a PNG's bytes, shown where the input broke" 'near "\x89PNG\x0d\x0a\x1a\x0a"' "$check" "$work/level6.json"
head -c 4096 /dev/urandom >"$work/noise.json"
expect_2 "random bytes" "not JSON" "$check" "$work/noise.json"
expect_2 "a missing file" "No such file or directory" "$check" "$work/missing.json"
expect_2 "a folder" "is a directory" "$check" "$work"
expect_2 "a device" "not a regular file" "$check" /dev/null
mkfifo "$work/fifo"
# The guard only ends a run that blocks, which is the fault itself.
expect_2 "a FIFO" "not a regular file" timeout 300 "$check" "$work/fifo"
truncate -s 1G "$work/sparse.json"
expect_2 "a sparse file of 1 GiB" "larger than 67108864 bytes" "$check" "$work/sparse.json"
expect_2 "80 MiB on standard input" "read <stdin>: larger than 67108864 bytes" \
  bash -c 'head -c 80M /dev/zero | "$0"' "$check"
expect_2 "an unknown flag" "unknown flag --strict" --usage "$check" --strict
[ "$failed" -eq 0 ] && echo "Every bad input was refused with status 2."
exit "$failed"
