#!/usr/bin/env bash
# Proves the README's commands on a minimal Debian 12: a debootstrap minbase
# chroot with only bash, apt, git and ca-certificates (no make, no compiler),
# into which the committed tree is cloned. Three users try it, each on a copy
# of the fresh chroot:
#   - a user without root or sudo is told the exact apt-get line and stopped;
#   - a user with sudo runs `./make.sh play`, which installs through sudo,
#     builds and starts (with --version, as there is no display);
#   - root does the same without sudo.
# After `play`, no locale was generated: those are for the tests only. With
# --tests, root's copy runs `./make.sh test` as well (long).
#
# Usage, as root on a Debian machine with debootstrap installed:
#   scripts/check-fresh-machine.sh [--tests] [WORK_DIR]
# WORK_DIR (default /var/tmp/firecrew-fresh) keeps the downloaded base
# chroot between runs; MIRROR overrides the Debian mirror.
set -euo pipefail

with_tests=0
if [ "${1:-}" = --tests ]; then with_tests=1; shift; fi
work=${1:-/var/tmp/firecrew-fresh}
mirror=${MIRROR:-http://deb.debian.org/debian}
repo=$(cd "$(dirname "$0")/.." && pwd)
jobs=${JOBS:-4}

[ "$(id -u)" -eq 0 ] || { echo "run this as root: it builds chroots" >&2; exit 1; }
command -v debootstrap >/dev/null || { echo "needs debootstrap: apt-get install debootstrap" >&2; exit 1; }

base=$work/base
if [ ! -x "$base/usr/bin/git" ]; then
  rm -rf "$base"
  mkdir -p "$work"
  echo "== debootstrap --variant=minbase bookworm (with git and ca-certificates)"
  debootstrap --variant=minbase --include=git,ca-certificates bookworm "$base" "$mirror"
fi

mounted=()
cleanup() {
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" 2>/dev/null || true; done
}
trap cleanup EXIT

# A fresh copy of the base with the repository cloned into a user's home.
prepare() {
  local root=$work/$1 user=$2
  rm -rf "$root"
  cp -a "$base" "$root"
  mount -t proc proc "$root/proc" && mounted+=("$root/proc")
  mount --bind /dev "$root/dev" && mounted+=("$root/dev")
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  if [ "$user" = root ]; then
    git clone -q "$repo" "$root/root/firecrew"
  else
    chroot "$root" useradd -m -s /bin/bash "$user"
    git clone -q "$repo" "$root/home/$user/firecrew"
    chroot "$root" chown -R "$user:$user" "/home/$user/firecrew"
  fi
}

# Runs a command in the chroot as the user, in the clone.
as_user() {
  local root=$work/$1 user=$2
  shift 2
  if [ "$user" = root ]; then
    chroot "$root" env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin bash -c "cd ~/firecrew && $*"
  else
    chroot "$root" setpriv --reuid="$user" --regid="$user" --init-groups \
      env -i HOME="/home/$user" USER="$user" PATH=/usr/bin:/bin bash -c "cd ~/firecrew && $*"
  fi
}

fail() { echo "FAIL: $*" >&2; exit 1; }

echo "== a user without root or sudo"
prepare nosudo player
out=$(as_user nosudo player "./make.sh play ARGS=--version" 2>&1) && fail "it went on without root: $out"
echo "$out"
grep -q "^  apt-get update && apt-get install -y --no-install-recommends .*build-essential.*make" <<<"$out" ||
  fail "no apt-get line to hand on"

echo "== a user with sudo"
prepare sudo builder
chroot "$work/sudo" apt-get install -y -qq --no-install-recommends sudo >/dev/null
echo "builder ALL=(ALL) NOPASSWD: ALL" >"$work/sudo/etc/sudoers.d/builder"
out=$(as_user sudo builder "./make.sh play JOBS=$jobs ARGS=--version" 2>&1) || fail "make play as a sudo user: $out"
tail -n 3 <<<"$out"
grep -q "^firecrew [0-9]" <<<"$out" || fail "the game did not start"

echo "== root"
prepare root root
out=$(as_user root root "./make.sh play JOBS=$jobs ARGS=--version" 2>&1) || fail "make play as root: $out"
tail -n 3 <<<"$out"
grep -q "^firecrew [0-9]" <<<"$out" || fail "the game did not start"
locales=$(chroot "$work/root" bash -c "locale -a 2>/dev/null | grep -ci de_DE" || true)
[ "$locales" = 0 ] || fail "playing generated the tests' locales"

if [ $with_tests = 1 ]; then
  echo "== root: ./make.sh test"
  as_user root root "./make.sh test JOBS=$jobs" || fail "make test as root"
fi
echo "== the README's commands work on a fresh Debian 12"
