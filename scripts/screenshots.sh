#!/usr/bin/env bash
# Generates the screenshots in docs/screenshots/: the game window, 1280 x 720,
# on a virtual display (Xvfb), driven by the play scripts in
# scripts/screenshots/ at the Low and at the High quality level. Every run
# starts from an empty progress store kept in memory, with the same seed, and
# with settings of its own (not the player's), so the pictures come out the
# same on every run on the same machine.
#
#   scripts/screenshots.sh [FIRECREW [OUTPUT_DIR]]
#
# FIRECREW defaults to the release build (build/release/src/app/firecrew),
# OUTPUT_DIR to docs/screenshots. `make screenshots` builds the game first.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
firecrew="${1:-$root/build/release/src/app/firecrew}"
out="${2:-$root/docs/screenshots}"
scripts="$root/scripts/screenshots"

if [[ ! -x "$firecrew" ]]; then
  echo "screenshots.sh: no game at $firecrew (build it with: cmake --preset release && cmake --build build/release)" >&2
  exit 2
fi
command -v xvfb-run >/dev/null || { echo "screenshots.sh: xvfb-run is missing (scripts/install-deps.sh --tests)" >&2; exit 2; }

mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# One script's run: the script, then NAME:FRAME for each picture it gives.
shoot() {
  local script="$1" quality="$2"
  shift 2
  local args=() level="${quality,,}"
  for shot in "$@"; do
    args+=(--screenshot-at "${shot#*:}:$out/${shot%%:*}-$level.png")
  done
  echo "screenshots.sh: $script at $quality"
  # Settings, logs and saved files of their own, so nothing of the player's
  # (window size, render scale, interface size) changes the picture.
  env -u DISPLAY LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy HOME="$work/home" \
      XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" XDG_DATA_HOME="$work/data" \
    xvfb-run -a -s "-screen 0 1280x720x24" \
      "$firecrew" play --fresh --seed 1 --ads instant --no-audio --no-pause --width 1280 --height 720 \
      --quality "$quality" --script "$scripts/$script" "${args[@]}" >"$work/run.log" 2>&1 || {
    cat "$work/run.log" >&2
    echo "screenshots.sh: $script at $quality failed" >&2
    exit 1
  }
  # The script's own expectations must all have held: a picture of the
  # wrong moment is worse than none.
  grep -q " passed, 0 failed" "$work/run.log" || { cat "$work/run.log" >&2; exit 1; }
}

for quality in Low High; do
  # The frame numbers are those written beside the lines of each script.
  shoot garage.fcs "$quality" garage:90 parts-shop:150 carousel:210
  shoot mission0.fcs "$quality" driving:700 water-fire:1248 finish:1336
  shoot rescue.fcs "$quality" bay-arrival:1160 cat-rescue:1469
  shoot fuel.fcs "$quality" fuel-station:1042
done

ls -l "$out"/*.png
