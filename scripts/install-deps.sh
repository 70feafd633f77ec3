#!/usr/bin/env bash
# Installs the Debian packages firecrew builds and tests with, and generates the
# locales the number-format tests use. Safe to run again: it only asks apt for
# packages that are missing and only generates locales that are missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsqlite3-dev libfmt-dev libglm-dev libbullet-dev libcli11-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libepoxy-dev libimgui-dev libstb-dev fonts-dejavu-core
  xvfb xauth libgl1-mesa-dri libegl1
  locales
)

# Locales whose "N0" grouping the tests check ("5,000" and "5.000").
locales_wanted=(en_US.UTF-8 de_DE.UTF-8)

sudo_cmd=()
as_root() {
  if [ "$(id -u)" -ne 0 ] && [ ${#sudo_cmd[@]} -eq 0 ]; then
    command -v sudo >/dev/null || { echo "firecrew: need root or sudo to run: $*" >&2; exit 1; }
    sudo_cmd=(sudo)
  fi
  "${sudo_cmd[@]}" "$@"
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "firecrew: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  as_root apt-get update -qq
  as_root apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# `locale -a` spells en_US.UTF-8 as en_US.utf8: compare without case and dashes.
normalise() { echo "$1" | tr 'A-Z' 'a-z' | tr -d -- '-'; }
installed_locales=$(locale -a 2>/dev/null | while read -r l; do normalise "$l"; done)
missing_locales=()
for l in "${locales_wanted[@]}"; do
  grep -qx "$(normalise "$l")" <<<"$installed_locales" || missing_locales+=("$l")
done
if [ ${#missing_locales[@]} -gt 0 ]; then
  echo "firecrew: generating locales ${missing_locales[*]}"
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
