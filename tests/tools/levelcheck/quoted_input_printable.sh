#!/usr/bin/env bash
# What the level checker quotes of its input reaches the terminal in
# printable form, each byte that is not printable ASCII as \xNN: a room's
# type and an enemy's kind in the verdicts, a key of encodersPlanned in the
# reason a text is no level, the file name everywhere, and an unknown flag.
# They used to be printed as they were, so a level could clear the screen
# or retitle the terminal of whoever checked it. A long quote is cut to its
# first 48 bytes and the count of the rest.
#
#   quoted_input_printable.sh LEVELCHECK
set -uo pipefail
check="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

esc=$'\e'
# A level of floor whose one room lies outside it and whose one enemy
# stands off the enemies' floor: two problems, each quoting the level.
level() {  # room type, enemy kind, encodersPlanned key
  printf '{"width":3,"height":3,"keycard":0,"encodersPlanned":{%s},' "${3:+\"$3\": 1}"
  printf '"tiles":[[[6,6,6],[6,6,6],[6,6,6]]],"weights":[],"start":{"x":16,"y":16},'
  printf '"rooms":[{"x":7,"y":7,"w":1,"h":1,"type":"%s","lock":0}],"patrolNodes":[],' "$1"
  printf '"enemies":[{"kind":"%s","route":[[0,0]]}],' "$2"
  printf '"pickups":[],"doors":[],"encoders":[],"solids":[],"levelEnd":[]}\n'
}

failed=0
fail() {
  echo "$1; standard output, then standard error:"
  LC_ALL=C cat -v "$work/out" "$work/err"
  failed=1
}
printable() { ! LC_ALL=C grep -q '[^[:print:]]' "$@"; }

# In the verdicts: the file name, a room's type and an enemy's kind, both
# as escapes written in the JSON and as raw bytes in its strings (JSON
# allows no raw control byte there, but the C1 controls are UTF-8: U+009B
# is the one-byte CSI of some terminals).
name="$work/${esc}[31mred.json"
shown="$work/\\x1b[31mred.json"
level '\u001b[2J' '\u001b]0;owned\u0007' '' >"$name"
"$check" "$name" >"$work/out" 2>"$work/err"
status=$?
want="$shown: room without floor; at 7,7; \\x1b[2J
$shown: enemy off the floor; at 0,0; \\x1b]0;owned\\x07"
if [ "$status" -ne 1 ] || [ "$(cat "$work/out")" != "$want" ] || [ -s "$work/err" ]; then
  fail "escapes in a room's type and an enemy's kind: status $status"
fi
level $'\xc2\x9b2J' $'\xc2\x9b5m\x7f' '' >"$work/raw.json"
"$check" - <"$work/raw.json" >"$work/out" 2>"$work/err"
status=$?
want="<stdin>: room without floor; at 7,7; \\xc2\\x9b2J
<stdin>: enemy off the floor; at 0,0; \\xc2\\x9b5m\\x7f"
if [ "$status" -ne 1 ] || [ "$(cat "$work/out")" != "$want" ]; then
  fail "raw control bytes in a room's type and an enemy's kind: status $status"
fi

# On standard error: a key of encodersPlanned, the file name with it, the
# name of a file that is missing, and an unknown flag.
expect_2() {  # what, the line standard error must be, then the command
  local what="$1" says="$2"
  shift 2
  "$@" >"$work/out" 2>"$work/err"
  local status=$?
  if [ "$status" -ne 2 ] || [ -s "$work/out" ] || [ "$(head -n 1 "$work/err")" != "$says" ] \
    || ! printable "$work/err"; then
    fail "$what: status $status"
  fi
}
level room goon '\u001b[2J' >"$name"
expect_2 "an escape in a key of encodersPlanned" \
  "levelcheck: $shown: not a level: encodersPlanned.\\x1b[2J: want a keycard number as the key" "$check" "$name"
expect_2 "a missing file's name" \
  "levelcheck: open $work/\\x1b[2Jgone.json: No such file or directory" "$check" "$work/${esc}[2Jgone.json"
expect_2 "an unknown flag" "levelcheck: unknown flag --\\x1b[2J" "$check" "--${esc}[2J"
# An excerpt of a long quote, not all of it: a number of 16 million digits
# was quoted whole, a line of 16 MB.
{ printf '['; head -c 16000000 /dev/zero | tr '\0' 9; printf ']'; } >"$work/number.json"
nines="$(printf '9%.0s' {1..48})"
expect_2 "a number of 16 million digits" \
  "levelcheck: $work/number.json: not JSON: [json.exception.out_of_range.406] number overflow parsing '$nines... (15999952 more bytes)'" \
  "$check" "$work/number.json"
long="$(printf 'x%.0s' {1..100})"
expect_2 "a long flag" "levelcheck: unknown flag --${long:0:46}... (54 more bytes)" "$check" "--$long"
[ "$failed" -eq 0 ] && echo "Every quoted byte of the input was printed in printable form."
exit "$failed"
