#!/usr/bin/env bash
# The level dump prints the same JSON for a request whether the process may
# run on one CPU, on two or on every CPU it is allowed. Exits 77 (skipped)
# without taskset.
#
#   same_level_on_any_cores.sh LEVELDUMP
set -euo pipefail
dump="$1"
if ! command -v taskset >/dev/null 2>&1; then
  echo "taskset is missing: the pinned runs are skipped"
  exit 77
fi

# The CPUs this process may use, from the affinity list ("0-3,6,8-9").
allowed=()
IFS=',' read -ra ranges <<<"$(taskset -cp $$ | sed 's/.*: //')"
for r in "${ranges[@]}"; do
  if [[ "$r" == *-* ]]; then
    for ((c = ${r%-*}; c <= ${r#*-}; c++)); do allowed+=("$c"); done
  else
    allowed+=("$r")
  fi
done
pins=("${allowed[0]}")
if [ ${#allowed[@]} -ge 2 ]; then pins+=("${allowed[0]},${allowed[1]}"); fi
echo "CPUs allowed: ${#allowed[@]}; pinned runs on: ${pins[*]}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

requests=(
  "--seed 1 --climate 0 --type 1 --difficulty 0"
  "--seed 2 --climate 1 --type 2 --difficulty 2"
  "--seed 3 --climate 0 --type 3 --difficulty 1 --keycard 2"
  "--seed 4 --climate 1 --hub"
)
failed=0
for i in "${!requests[@]}"; do
  read -ra flags <<<"${requests[$i]}"
  "$dump" "${flags[@]}" >"$work/all.json" 2>"$work/all.log"
  if [ ! -s "$work/all.json" ]; then
    echo "no JSON for ${requests[$i]}"
    failed=1
    continue
  fi
  for pin in "${pins[@]}"; do
    taskset -c "$pin" "$dump" "${flags[@]}" >"$work/pinned.json" 2>"$work/pinned.log"
    if ! cmp -s "$work/all.json" "$work/pinned.json"; then
      echo "${requests[$i]}: on CPUs $pin the JSON differs from the unpinned run:"
      diff "$work/all.json" "$work/pinned.json" | head -n 20 || true
      failed=1
    fi
  done
done
[ "$failed" -eq 0 ] && echo "Every request gave the same JSON on every CPU set."
exit "$failed"
