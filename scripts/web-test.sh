#!/usr/bin/env bash
# Checks the web build (docs/web.md):
#  1. the walkthrough scripts under node, whose summary lines must be those
#     of the native build (when build/release has one) and pass;
#  2. the page in Debian's headless Chromium (tests/web/browser_test.mjs).
# --if-built: skip, with one line saying why, when there is no web build or
# no Chromium (`make test` runs it so; it never builds the web version).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
if_built=0
[ "${1:-}" = "--if-built" ] && if_built=1
chromium=${CHROMIUM:-/usr/bin/chromium}
skip() { echo "firecrew: web test skipped: $1"; exit 0; }
if [ ! -f build/web/index.wasm ] || [ ! -f build/web-cmake/src/app/firecrew.wasm ]; then
  [ $if_built -eq 1 ] && skip "no web build (make web builds one)"
  echo "firecrew: no web build: run make web first" >&2; exit 1
fi
if [ ! -x "$chromium" ] || ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  [ $if_built -eq 1 ] && skip "Chromium or node is not installed (scripts/install-deps.sh --web installs them)"
  echo "firecrew: Chromium or node is missing: run scripts/install-deps.sh --web" >&2; exit 1
fi

failed=0
# 1. The headless game under node, script by script, beside the native build.
native=build/release/src/app/firecrew
for script in tests/walkthrough/*.fcs; do
  web_line=$(scripts/firecrew-node run --fresh "$script" 2>&1 | tail -n 1) || true
  if [ -x "$native" ]; then
    native_line=$("$native" run --fresh "$script" 2>&1 | tail -n 1) || true
  else
    native_line="(no native build)"
  fi
  if [[ $web_line =~ ^[0-9]+\ passed,\ 0\ failed$ ]] && { [ ! -x "$native" ] || [ "$web_line" = "$native_line" ]; }; then
    echo "firecrew: node $(basename "$script"): $web_line (native: $native_line)"
  else
    echo "firecrew: node $(basename "$script"): FAILED: web '$web_line', native '$native_line'" >&2
    failed=1
  fi
done

# 2. The page in headless Chromium, driven over the DevTools protocol by
# playwright-core (its version pinned in tests/web/package-lock.json),
# installed once into build/web-test.
driver=build/web-test
mkdir -p "$driver"
if ! cmp -s tests/web/package-lock.json "$driver/package-lock.json" || [ ! -d "$driver/node_modules/playwright-core" ]; then
  cp tests/web/package.json tests/web/package-lock.json "$driver/"
  (cd "$driver" && npm ci --no-audit --no-fund --silent)
fi
FC_WEB_ROOT="$root/build/web" FC_WEB_DRIVER="$root/$driver" FC_WEB_SHOTS="$root/$driver/shots" CHROMIUM="$chromium" \
  node tests/web/browser_test.mjs || failed=1
exit $failed
