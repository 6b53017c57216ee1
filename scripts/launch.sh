#!/usr/bin/env bash
# Starts the game: scripts/launch.sh <longshot binary> [game options...].
# On a machine without a display (neither DISPLAY nor WAYLAND_DISPLAY set), or when the game
# window cannot open, the automatic player plays the game headless instead (--headless
# --autoplay), and one line on stderr says why. With --headless (or --help) the game runs as asked.
set -uo pipefail
if [[ $# -lt 1 ]]; then
  echo "usage: scripts/launch.sh <longshot binary> [game options...]" >&2
  exit 2
fi
game=$1
shift

given() {
  local wanted=$1 arg
  shift
  for arg in "$@"; do [[ $arg == "$wanted" ]] && return 0; done
  return 1
}

play_headless() {
  local extra=(--headless)
  given --autoplay "$@" || extra+=(--autoplay)
  exec "$game" "${extra[@]}" "$@"
}

if given --headless "$@" || given --help "$@"; then
  exec "$game" "$@"
fi
if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
  echo "longshot: no display here (DISPLAY and WAYLAND_DISPLAY are unset), so the automatic player plays headless" >&2
  play_headless "$@"
fi

# The game says so on stderr when no window opens; keep a copy of what it says to find that line.
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
{ "$game" "$@" 2>&1 1>&3 3>&- | tee "$errors" 1>&2 3>&-; } 3>&1
status=${PIPESTATUS[0]}
if [[ $status -ne 0 ]] && grep -q "no window could be opened" "$errors"; then
  echo "longshot: the game window could not open on this display, so the automatic player plays headless" >&2
  rm -f "$errors"
  trap - EXIT
  play_headless "$@"
fi
exit "$status"
