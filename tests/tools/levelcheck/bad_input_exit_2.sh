#!/usr/bin/env bash
# Input that is not a level makes the level checker say why in one line on
# standard error, in printable form whatever the input held, print nothing
# on standard output and exit with status 2, whether it comes on standard
# input or as a file. Input past the bound (16 MiB) is turned away once the
# bound is passed, and a named file that is no regular file before it is
# read: both used to be read whole, without a limit. A text of more than 3
# million values and keys is refused before a tree is made of it (64 MiB of
# "[{},{},...]" used to take 2 GB), and a check held to less memory than it
# needs says so instead of aborting.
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
expect_2 "a sparse file of 1 GiB" "larger than 16777216 bytes" "$check" "$work/sparse.json"
expect_2 "20 MiB on standard input" "read <stdin>: larger than 16777216 bytes" \
  bash -c 'head -c 20M /dev/zero | "$0"' "$check"
# One value past the bound: the list and 3,000,000 zeros in it.
{ printf '['; yes '0,' | head -n 2999999 | tr -d '\n'; printf '0]'; } >"$work/values.json"
expect_2 "3,000,001 values" "not a level: more than 3000000 values and keys" "$check" "$work/values.json"
# A string of 15 MB is held three times over while it is parsed; under a
# cap of 40 MB of address space the check runs out. A build whose sanitizer
# reserves its shadow memory up front cannot start under the cap at all.
{ printf '["'; head -c 15000000 /dev/zero | tr '\0' a; printf '"]'; } >"$work/string.json"
if (ulimit -v 40000 && "$check" --help) >/dev/null 2>&1; then
  expect_2 "too little memory" "string.json: out of memory" bash -c 'ulimit -v 40000 && exec "$0" "$1"' \
    "$check" "$work/string.json"
else
  echo "levelcheck does not start under ulimit -v 40000 (a sanitizer build?): the out-of-memory run is skipped"
fi
expect_2 "an unknown flag" "unknown flag --strict" --usage "$check" --strict
[ "$failed" -eq 0 ] && echo "Every bad input was refused with status 2."
exit "$failed"
