#!/usr/bin/env bash
# validate_metadata.sh desktop|metainfo FILE: the desktop entry or the
# AppStream metainfo, checked by the validator the desktops themselves use.
# Exits 77 (a skipped test) when the validator is not installed.
set -uo pipefail
kind=$1 file=$2
case "$kind" in
  desktop) tool=desktop-file-validate package=desktop-file-utils args=("$file") ;;
  metainfo) tool=appstreamcli package=appstream args=(validate --pedantic --no-net "$file") ;;
  *) echo "unknown kind $kind" >&2; exit 2 ;;
esac
if ! command -v "$tool" >/dev/null; then
  echo "SKIPPED: $tool is not installed (Debian package $package; scripts/install-deps.sh --tests installs it)"
  exit 77
fi
out=$("$tool" "${args[@]}" 2>&1)
rc=$?
echo "$out"
# desktop-file-validate exits 0 on mere hints; any line it prints is a fault.
if [ "$kind" = desktop ] && [ -n "$out" ]; then exit 1; fi
exit $rc
