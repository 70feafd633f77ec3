#!/usr/bin/env bash
# Installs the Debian packages firecrew needs, and nothing else:
#   install-deps.sh            what building and playing need
#   install-deps.sh --tests    that, plus what the tests and benchmarks use
#                              (GoogleTest, Xvfb, the metadata validators and
#                              the locales whose number formats they check)
#   install-deps.sh --package  that, plus lintian, for `make package`
#   install-deps.sh --web      that, plus what the WebAssembly build and its
#                              browser test need (emscripten, node, npm,
#                              chromium, and the Debian source packages of
#                              SDL2, Bullet, SQLite and Dear ImGui, unpacked
#                              into build/web-deps/src for scripts/build-web.sh)
# Safe to run again: it only asks apt for packages that are missing and only
# generates locales that are missing, so it is quick when all is there. As a
# user, it goes through sudo; without sudo it prints the line to hand to an
# administrator.
set -euo pipefail

play_packages=(
  build-essential make cmake ninja-build pkg-config
  libsqlite3-dev libfmt-dev libglm-dev libbullet-dev libcli11-dev
  libsdl2-dev libepoxy-dev libimgui-dev libstb-dev libfontconfig-dev fonts-dejavu-core
  libgl1-mesa-dri libegl1
)
test_packages=(
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
  appstream desktop-file-utils
  locales
)
package_packages=(lintian)
# dpkg-dev unpacks source packages; tcl generates SQLite's amalgamation.
web_packages=(emscripten nodejs chromium dpkg-dev tcl python3 libfmt-dev libglm-dev libcli11-dev libstb-dev)
# Debian source packages the web build compiles with emscripten.
web_sources=(libsdl2 bullet sqlite3 imgui)
want_web=0

# Locales whose "N0" grouping the tests check ("5,000" and "5.000").
locales_wanted=()

packages=("${play_packages[@]}")
for arg in "$@"; do
  case "$arg" in
    --tests) packages+=("${test_packages[@]}"); locales_wanted=(en_US.UTF-8 de_DE.UTF-8) ;;
    --package) packages+=("${package_packages[@]}") ;;
    --web)
      packages+=("${web_packages[@]}"); want_web=1
      # NodeSource's nodejs brings its own npm, which Debian's npm would conflict with.
      command -v npm >/dev/null || packages+=(npm) ;;
    *) echo "usage: $0 [--tests] [--package] [--web]" >&2; exit 2 ;;
  esac
done

# Runs a command as root: directly, through sudo, or not at all, saying what
# an administrator has to run instead.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null; then
    sudo "$@"
  else
    echo "firecrew: this needs root, and sudo is not installed. Ask an administrator to run:" >&2
    echo "  $*" >&2
    exit 1
  fi
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  install_line="apt-get install -y --no-install-recommends ${missing[*]}"
  if [ "$(id -u)" -ne 0 ] && ! command -v sudo >/dev/null; then
    echo "firecrew: these Debian packages are missing, and installing them needs root." >&2
    echo "Ask an administrator to run:" >&2
    echo "  apt-get update && $install_line" >&2
    exit 1
  fi
  echo "firecrew: installing ${missing[*]}"
  # sudo clears the environment: the setting goes through env.
  as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ "$want_web" -eq 1 ]; then
  bash "$(dirname "$0")/fetch-web-sources.sh" "${web_sources[@]}"
fi

[ ${#locales_wanted[@]} -gt 0 ] || exit 0

# `locale -a` spells en_US.UTF-8 as en_US.utf8: compare without case and dashes.
normalise() { echo "$1" | tr 'A-Z' 'a-z' | tr -d -- '-'; }
installed_locales=$(locale -a 2>/dev/null | while read -r l; do normalise "$l"; done)
missing_locales=()
for l in "${locales_wanted[@]}"; do
  grep -qx "$(normalise "$l")" <<<"$installed_locales" || missing_locales+=("$l")
done
if [ ${#missing_locales[@]} -gt 0 ]; then
  echo "firecrew: generating locales ${missing_locales[*]} (for the tests)"
  for l in "${missing_locales[@]}"; do
    entry="$l ${l#*.}"  # "de_DE.UTF-8 UTF-8"
    if grep -Eq "^[#[:space:]]*${entry//./\\.}[[:space:]]*$" /etc/locale.gen 2>/dev/null; then
      as_root sed -i -E "s/^[#[:space:]]*(${entry//./\\.})[[:space:]]*$/\\1/" /etc/locale.gen
    else
      echo "$entry" | as_root tee -a /etc/locale.gen >/dev/null
    fi
  done
  as_root locale-gen
fi
