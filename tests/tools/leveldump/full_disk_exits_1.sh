#!/usr/bin/env bash
# A level dump whose JSON or picture cannot be written names what failed on
# standard error and exits with status 1; it used to lose the JSON and exit
# 0. A picture is replaced in one step: a write that fails part-way (a full
# disk, here a file size limit) leaves the picture that was there whole,
# where it used to leave it cut short. A target that is no regular file (a
# device, a FIFO) is refused before anything is drawn; a FIFO used to block
# for ever. Exits 77 (skipped) without /dev/full.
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
check() {  # what, expected message, then the status of the run
  local what="$1" message="$2" status="$3"
  if [ "$status" -ne 1 ] || ! grep -qF "$message" "$work/err"; then
    echo "$what: status $status, standard error:"
    tail -n 5 "$work/err"
    failed=1
  fi
}

"$dump" --type 1 >/dev/full 2>"$work/err"
check "JSON to /dev/full" "leveldump: cannot write standard output: No space left on device" $?
"$dump" --hub --png /dev/full >"$work/out" 2>"$work/err"
check "picture to /dev/full" "leveldump: cannot write /dev/full: not a regular file" $?
# The guard only ends a run that blocks, which is the fault itself.
mkfifo "$work/fifo"
timeout 300 "$dump" --hub --png "$work/fifo" >"$work/out" 2>"$work/err"
check "picture to a FIFO" "leveldump: cannot write $work/fifo: not a regular file" $?

# The level's picture (about 60 KiB) is far larger than the limit; the
# hub's, there before, is small (about 6 KiB).
mkdir "$work/pictures"
"$dump" --hub --png "$work/pictures/level.png" >/dev/null 2>"$work/err" || {
  echo "the first picture was not written:"
  cat "$work/err"
  exit 1
}
cp "$work/pictures/level.png" "$work/before.png"
(
  trap '' XFSZ
  ulimit -f 16
  exec "$dump" --type 1 --png "$work/pictures/level.png" >/dev/null 2>"$work/err"
)
check "picture over the file size limit" "leveldump: cannot write $work/pictures/level.png: File too large" $?
if ! cmp -s "$work/before.png" "$work/pictures/level.png"; then
  echo "the picture that was there is not whole: $(stat -c %s "$work/pictures/level.png") bytes," \
    "$(stat -c %s "$work/before.png") before"
  failed=1
fi
if [ "$(ls "$work/pictures")" != "level.png" ]; then
  echo "left beside the picture: $(ls "$work/pictures" | tr '\n' ' ')"
  failed=1
fi

[ "$failed" -eq 0 ] && echo "Every failed write was reported with status 1, and no picture was harmed."
exit "$failed"
