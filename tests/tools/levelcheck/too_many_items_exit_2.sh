#!/usr/bin/env bash
# A level with more of something than the level checker takes (six times
# and more what the largest level the game makes holds) is refused in one
# line on standard error, naming the list and its bound, with status 2.
# Such levels were checked, pair by pair and box by box: 230,000 rooms in
# one place took minutes, patrol nodes by turns at far corners of a million
# cells, or wall boxes each over all of them, took hours.
#
#   too_many_items_exit_2.sh LEVELCHECK
set -uo pipefail
check="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# n copies of an item, joined by commas.
copies() { yes "$2" | head -n "$1" | paste -sd, -; }
# One list of a small level of floor replaced by another.
level() {  # list, its JSON
  declare -A lists=([rooms]='[]' [patrolNodes]='[]' [enemies]='[]' [pickups]='[]' [doors]='[]' [encoders]='[]'
    [solids]='[]' [levelEnd]='[]' [encodersPlanned]='{}')
  lists[$1]="$2"
  printf '{"width":3,"height":3,"keycard":0,"encodersPlanned":%s,' "${lists[encodersPlanned]}"
  printf '"tiles":[[[6,6,6],[6,6,6],[6,6,6]]],"weights":[[0,0,0],[0,0,0],[0,0,0]],"start":{"x":24,"y":24},'
  for list in rooms patrolNodes enemies pickups doors encoders solids; do printf '"%s":%s,' "$list" "${lists[$list]}"; done
  printf '"levelEnd":%s}\n' "${lists[levelEnd]}"
}

room='{"x":1,"y":1,"w":1,"h":1,"type":"room","lock":0}'
locked='{"x":1,"y":1,"w":1,"h":1,"type":"room","lock":1}'
long="{\"kind\":\"goon\",\"route\":[$(copies 50001 '[0,0]')]}"
# what | list | its JSON | what standard error must hold
cases=(
  "one-cell rooms in one place|rooms|[$(copies 1001 "$room")]|rooms: want at most 1000, not 1001"
  "locked one-cell rooms|rooms|[$(copies 1001 "$locked")]|rooms: want at most 1000, not 1001"
  "patrol nodes by turns at far corners|patrolNodes|[$(copies 2001 '[0,0],[2,2]')]|patrolNodes: want at most 4000, not 4002"
  "enemies|enemies|[$(copies 1501 '{"kind":"goon","route":[[1,1]]}')]|enemies: want at most 1500, not 1501"
  "enemies with long routes|enemies|[$long,$long]|enemies[1].route: want at most 100000 route cells in all"
  "boxes each over every cell|solids|[$(copies 250001 '{"x":0,"y":0,"w":48,"h":48,"label":0}')]|solids: want at most 250000, not 250001"
  "level-end boxes|levelEnd|[$(copies 101 '{"x":0,"y":0,"w":48,"h":48,"label":1}')]|levelEnd: want at most 100, not 101"
  "pickups|pickups|[$(copies 1001 '{"x":24,"y":24,"code":1}')]|pickups: want at most 1000, not 1001"
  "doors|doors|[$(copies 8001 '{"x":1,"y":1,"keycard":1}')]|doors: want at most 8000, not 8001"
  "encoders|encoders|[$(copies 501 '{"x":1,"y":0,"keycard":1}')]|encoders: want at most 500, not 501"
  "planned keycards|encodersPlanned|{$(seq 101 | sed 's/.*/"&":1/' | paste -sd, -)}|encodersPlanned: want at most 100 keycards, not 101"
)

failed=0
for c in "${cases[@]}"; do
  IFS='|' read -r what list json says <<<"$c"
  level "$list" "$json" >"$work/level.json"
  "$check" "$work/level.json" >"$work/out" 2>"$work/err"
  status=$?
  if [ "$status" -ne 2 ] || [ -s "$work/out" ] || [ "$(wc -l <"$work/err")" -ne 1 ] \
    || ! grep -qF -- "levelcheck: $work/level.json: not a level: $says" "$work/err"; then
    echo "$what: status $status, standard error:"
    head -c 300 "$work/err"
    failed=1
  fi
done
# One under each bound is a level like any other.
level rooms "[$(copies 1000 "$room")]" >"$work/level.json"
"$check" "$work/level.json" >"$work/out" 2>"$work/err"
if [ $? -ne 1 ] || [ -s "$work/err" ] || ! grep -q "rooms overlap; 498500 more not listed" "$work/out"; then
  echo "1000 rooms in one place were not checked"
  failed=1
fi
[ "$failed" -eq 0 ] && echo "Every level past a bound was refused with status 2."
exit "$failed"
