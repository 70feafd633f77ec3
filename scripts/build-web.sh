#!/usr/bin/env bash
# Builds the WebAssembly version: the libraries once (build-web-deps.sh),
# then the game with emscripten in build/web-cmake, writing
#   build/web/index.html, index.js, index.wasm   the page (serve build/web)
#   build/web-cmake/src/app/firecrew.js, .wasm   the command line under node
#                                                (scripts/firecrew-node runs it)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-4}
command -v emcmake >/dev/null || { echo "firecrew: emscripten is missing: run scripts/install-deps.sh --web" >&2; exit 1; }
# Debian's emscripten runs its JavaScript tools with the system's node, which
# does not look in Debian's module folder (/usr/share/nodejs) for acorn itself.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
JOBS=$jobs bash scripts/build-web-deps.sh
emcmake cmake -S . -B build/web-cmake -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DFC_BUILD_TESTS=OFF -DFC_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build build/web-cmake -j "$jobs" --target firecrew firecrew_page
ls -l build/web/index.html build/web/index.js build/web/index.wasm | awk '{ print "firecrew: " $NF ": " $5 " bytes" }'
