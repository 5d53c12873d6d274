#!/usr/bin/env bash
# A level tool that succeeds writes nothing on standard error: the level
# dump for levels of several types, climates and keycards, the hub and a
# picture, and the level viewer once it has shown a level and is closed.
# The dump used to log, for a level with firearms, that their sound
# channels could not be made ("[font:16]  [Channel not made: File not
# loaded [Wave_1.wav]]"): it loads no sound, as it plays none.
#
#   quiet_on_success.sh LEVELDUMP LEVELVIEW
set -uo pipefail
dump="$1" view="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

failed=0
report() {  # what, status
  echo "$1: status $2, standard error:"
  cat "$work/err"
  failed=1
}

requests=(
  "--seed 3 --type 1" "--seed 4 --type 1 --climate 1" "--seed 5 --type 2 --difficulty 2"
  "--seed 6 --type 3 --climate 1 --keycard 2" "--seed 7 --type 9 --difficulty 1" "--hub --climate 1"
  "--seed 3 --type 1 --png $work/level.png"
)
for args in "${requests[@]}"; do
  read -ra flags <<<"$args"
  "$dump" "${flags[@]}" >"$work/out" 2>"$work/err" </dev/null
  status=$?
  if [ "$status" -ne 0 ] || [ -s "$work/err" ] || [ "$(head -c 1 "$work/out")" != "{" ]; then
    report "leveldump $args" "$status"
  fi
done

# The viewer runs until its window is closed: it is closed (SIGTERM, as
# the window manager's close does) once it says the level is shown.
mkfifo "$work/shown"
timeout 300 "$view" --seed 3 --type 1 >"$work/shown" 2>"$work/err" </dev/null &
viewer=$!
exec 3<"$work/shown"
seen=0
while IFS= read -r line <&3; do
  if [[ "$line" == "levelview: level is shown"* ]]; then
    seen=1
    kill -TERM "$viewer"
    break
  fi
done
# The rest of its output is read to its end, so that it never blocks.
cat <&3 >/dev/null
exec 3<&-
wait "$viewer"
status=$?
if [ "$seen" -ne 1 ] || [ "$status" -ne 0 ] || [ -s "$work/err" ]; then
  report "levelview --seed 3 --type 1 (shown: $seen)" "$status"
fi

[ "$failed" -eq 0 ] && echo "Every successful run left standard error empty."
exit "$failed"
