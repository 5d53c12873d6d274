#!/usr/bin/env bash
# Under any cap on its memory (ulimit -v), the level checker either gives
# the verdict it gives without one or says in one line that the input did
# not fit, with status 2. Inputs that cost it the most, each under caps
# from 20,000 to 590,000 KiB: a list of 2,999,999 empty objects (aborted
# under caps from 60,000 to 320,000 KiB, the half-built tree of the JSON
# library asking for memory to free itself), 2,999,999 lists each in the
# one before, a level of 250,000 cells whose every check has work to do, a
# string of 15 MB and a number of 16 million digits.
#
#   out_of_memory_exit_2.sh LEVELCHECK
set -uo pipefail
check="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A build whose sanitizer reserves its shadow memory up front cannot start
# under a cap at all.
if ! (ulimit -v 600000 && "$check" --help) >/dev/null 2>&1; then
  echo "levelcheck does not start under ulimit -v 600000 (a sanitizer build?): skipped"
  exit 77
fi

# n copies of an item, joined by commas.
copies() { yes "$2" | head -n "$1" | paste -sd, -; }
rows() { local row; row="[$(copies "$1" "$2")]"; echo "[$(copies "$1" "$row")]"; }

echo "[$(copies 2999999 '{}')]" >"$work/objects.json"
{ head -c 2999999 /dev/zero | tr '\0' '['; head -c 2999999 /dev/zero | tr '\0' ']'; } >"$work/nested.json"
{
  printf '{"width":500,"height":500,"keycard":0,"encodersPlanned":{},"tiles":[%s],' "$(rows 500 6)"
  printf '"weights":%s,"start":{"x":24,"y":24},"rooms":[%s],' "$(rows 500 0)" \
    "$(copies 1000 '{"x":5,"y":5,"w":490,"h":490,"type":"room","lock":1}')"
  printf '"patrolNodes":[%s],"enemies":[],"pickups":[],' "$(copies 2000 '[0,0],[499,499]')"
  printf '"doors":[{"x":2,"y":2,"keycard":1},{"x":3,"y":3,"keycard":2}],'
  printf '"encoders":[{"x":1,"y":0,"keycard":1},{"x":2,"y":0,"keycard":2},{"x":3,"y":0,"keycard":3}],'
  printf '"solids":[%s],"levelEnd":[]}\n' "$(copies 1000 '{"x":4000,"y":0,"w":4000,"h":4000,"label":0,"owner":"wall"}')"
} >"$work/level.json"
{ printf '["'; head -c 15000000 /dev/zero | tr '\0' a; printf '"]'; } >"$work/string.json"
{ printf '['; head -c 16000000 /dev/zero | tr '\0' 9; printf ']'; } >"$work/number.json"

# One run under one cap: the verdict without a cap, or the one line.
run() {  # input, cap in KiB
  local out="$work/$1.$2"
  (ulimit -v "$2" && exec "$check" "$work/$1.json") >"$out.out" 2>"$out.err"
  local status=$?
  if [ "$status" -eq 2 ] && [ ! -s "$out.out" ] \
    && [ "$(cat "$out.err")" = "levelcheck: $work/$1.json: out of memory" ]; then
    echo "$1 under $2 KiB: out of memory" >"$out.seen"
  elif [ "$status" -eq "$(cat "$work/$1.status")" ] && cmp -s "$out.out" "$work/$1.out" \
    && cmp -s "$out.err" "$work/$1.err"; then
    echo "$1 under $2 KiB: checked" >"$out.seen"
  else
    echo "$1 under $2 KiB: status $status, standard error: $(head -c 300 "$out.err")" >"$out.seen"
    touch "$work/failed"
  fi
  rm -f "$out.out" "$out.err"
}
export -f run
export check work

inputs=(objects nested level string number)
for input in "${inputs[@]}"; do
  "$check" "$work/$input.json" >"$work/$input.out" 2>"$work/$input.err"
  echo $? >"$work/$input.status"
done
for input in "${inputs[@]}"; do
  for cap in $(seq 20000 30000 600000); do echo "$input $cap"; done
done | xargs -P 4 -n 2 bash -c 'run "$0" "$1"'
cat "$work"/*.seen | sort -t' ' -k1,1 -k3,3n
if [ -e "$work/failed" ]; then
  echo "Some capped run neither gave its verdict nor said it ran out of memory."
  exit 1
fi
echo "Under every cap each input was checked or refused in one line."
