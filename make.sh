#!/usr/bin/env bash
# `./make.sh play`, `./make.sh test`: the make targets on a machine that may
# not have make yet (a fresh Debian installs only what it is asked for).
# Installs what the target needs first, make among it, then runs make.
set -euo pipefail
cd "$(dirname "$0")"
case " $* " in
  *" test "* | *" bench "*) bash scripts/install-deps.sh --tests ;;
  *" package "*) bash scripts/install-deps.sh --package ;;
  *) bash scripts/install-deps.sh ;;
esac
exec make "$@"
