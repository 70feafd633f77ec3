#!/bin/bash
# window frame figures: binary, quality
cd /tmp/perf
DISPLAY=:30 SDL_AUDIODRIVER=dummy vblank_mode=0 LP_NUM_THREADS=2 HOME=/tmp/perf/h30 XDG_DATA_HOME=/tmp/perf/h30/d XDG_CONFIG_HOME=/tmp/perf/h30/c XDG_STATE_HOME=/tmp/perf/h30/s taskset -c 0,1 timeout 200 $1 play --fresh --scene 1 --quality $2 --bench-frames 600 2>&1 | grep firecrew:
