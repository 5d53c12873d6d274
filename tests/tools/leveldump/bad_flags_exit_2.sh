#!/usr/bin/env bash
# Bad flags make each level tool print a reason and its usage on standard
# error, print nothing on standard output and exit with status 2.
#
#   bad_flags_exit_2.sh PROGRAM...
set -uo pipefail
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

bad=(
  "--type 0" "--type 14" "--climate 3" "--climate x" "--seed -1" "--seed" "--difficulty 51"
  "--difficulty 100000000" "--keycard 9" "--size 3" "level.json"
)
failed=0
for program in "$@"; do
  name="$(basename "$program")"
  for args in "${bad[@]}"; do
    read -ra flags <<<"$args"
    "$program" "${flags[@]}" >"$work/out" 2>"$work/err" </dev/null
    status=$?
    if [ "$status" -ne 2 ] || [ -s "$work/out" ] || ! grep -q "^usage: $name " "$work/err" \
       || ! grep -q "^$name: " "$work/err"; then
      echo "$name $args: status $status, standard error:"
      cat "$work/err"
      failed=1
    fi
  done
done
[ "$failed" -eq 0 ] && echo "Every bad flag was refused with status 2."
exit "$failed"
