#!/usr/bin/env bash
# With no display and no video driver named, the engine demo (with and
# without --test-pattern) and the level viewer say that no window can be
# made, on standard error, show nothing as shown and exit with status 1
# instead of running unseen for ever.
#
#   no_display_exits_1.sh ZARN_DEMO LEVELVIEW
set -uo pipefail
demo="$1"
levelview="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

runs=("$demo --test-pattern" "$demo" "$levelview --type 1")
failed=0
for run in "${runs[@]}"; do
  read -ra command <<<"$run"
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy \
    timeout 60 "${command[@]}" >"$work/out" 2>"$work/err" </dev/null
  status=$?
  if [ "$status" -ne 1 ] || grep -q "shown" "$work/out" || ! grep -q "no display for a window" "$work/err"; then
    echo "$(basename "${command[0]}") ${command[*]:1}: status $status (124: still running after 60 s)"
    echo "standard output:"
    cat "$work/out"
    echo "standard error:"
    tail -n 5 "$work/err"
    failed=1
  fi
done
[ "$failed" -eq 0 ] && echo "Every program without a display said so and exited with status 1."
exit "$failed"
