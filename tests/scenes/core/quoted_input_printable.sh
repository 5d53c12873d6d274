#!/usr/bin/env bash
# What the programs quote of their command line and environment reaches
# the terminal in printable form, each byte that is not printable ASCII
# (and the backslash) as \xNN: an unknown flag, a flag's bad value, the
# -cpuprofile and --png paths in their errors, the name the program was
# started under, and SDL's drivers as named in the environment. They used
# to be written as given, so a flag could clear the screen, ring the bell
# or retitle the terminal of whoever ran the program.
#
#   quoted_input_printable.sh SORVIK BUILDINFO ZARN_DEMO LEVELDUMP LEVELVIEW
set -uo pipefail
sorvik="$1" buildinfo="$2" demo="$3" dump="$4" view="$5"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# The game reads its release file from its working directory first, then
# its configuration, here one that shows warnings.
cp "$buildinfo" "$work/buildinfo.json"
echo '{"debug": {"level": "WARN"}}' >"$work/zarn.config"
cd "$work" || exit 1

esc=$'\e' bel=$'\a'
mkdir "$work/${esc}]0;owned${bel}"

failed=0
# What, the status, text standard error (or output) must hold, then the
# command (a first word "-a NAME" starts the program under that name).
# Neither output may hold a byte that is not printable.
expect() {
  local what="$1" want="$2" says="$3"
  shift 3
  local name=()
  if [ "$1" = "-a" ]; then
    name=(-a "$2")
    shift 2
  fi
  (exec "${name[@]}" "$@") >"$work/out" 2>"$work/err" </dev/null
  local status=$?
  if [ "$status" -ne "$want" ] || ! grep -qF -- "$says" "$work/err" "$work/out" \
    || LC_ALL=C grep -q $'[^[:print:]\t]' "$work/err" "$work/out"; then
    echo "$what: status $status (want $want), standard error and output, shown with cat -v:"
    LC_ALL=C cat -v "$work/err" "$work/out"
    failed=1
  fi
}

expect "sorvik, an unknown flag" 2 'flag provided but not defined: -\x1b[2J\x07' \
  "$sorvik" "-${esc}[2J${bel}"
expect "sorvik, an unknown flag with a value" 2 'flag provided but not defined: -\xc2\x9b2J' \
  "$sorvik" $'--\xc2\x9b2J=1'
expect "sorvik, a flag of bad syntax" 2 'bad flag syntax: ---\x1b[2J' "$sorvik" "---${esc}[2J"
expect "sorvik, the name it was started under" 2 'Usage of \x1b[2Jsorvik:' -a "${esc}[2Jsorvik" "$sorvik" -h
expect "sorvik, -cpuprofile in a missing folder" 1 \
  "cannot write $work/\\x1b[2J/cpu.prof: No such file or directory" \
  "$sorvik" -cpuprofile "$work/${esc}[2J/cpu.prof"
expect "sorvik, -cpuprofile onto a folder" 1 "cannot write $work/\\x1b]0;owned\\x07:" \
  "$sorvik" "-cpuprofile=$work/${esc}]0;owned${bel}"
expect "sorvik, a video driver named in the environment" 1 'SDL video could not start: \x1b[2Jx' \
  env SDL_VIDEODRIVER="${esc}[2Jx" "$sorvik"
expect "sorvik, a sound driver named in the environment" 1 "target '\\x1b[2Jy' not available" \
  env SDL_AUDIODRIVER="${esc}[2Jy" SDL_VIDEODRIVER="${esc}[2Jx" "$sorvik"
expect "zarn_demo, the name it was started under" 2 'usage: \x1b[2Jdemo [--hold' \
  -a "${esc}[2Jdemo" "$demo" --bad

for program in "$dump" "$view"; do
  tool="$(basename "$program")"
  expect "$tool, a bad seed" 2 "$tool: bad value for --seed: \\x1b[31mX\\x07" \
    "$program" --seed "${esc}[31mX${bel}"
  expect "$tool, a bad climate" 2 "$tool: bad value for --climate: \\xff\\x5c" "$program" --climate $'\xff\\'
  expect "$tool, an unknown flag" 2 "$tool: unknown flag --\\x1b[2J" "$program" "--${esc}[2J"
done
expect "leveldump, --png onto a folder" 1 "leveldump: cannot write $work/\\x1b]0;owned\\x07:" \
  "$dump" --png "$work/${esc}]0;owned${bel}"
expect "leveldump, --png in a missing folder" 1 \
  "leveldump: cannot write $work/\\x1b[2J/level.png: No such file or directory" \
  "$dump" --type 1 --png "$work/${esc}[2J/level.png"

[ "$failed" -eq 0 ] && echo "Every quoted byte of the command lines was printed in printable form."
exit "$failed"
