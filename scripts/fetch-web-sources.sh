#!/usr/bin/env bash
# Unpacks the Debian source packages the WebAssembly build compiles with
# emscripten (SDL2, Bullet, SQLite, Dear ImGui) into build/web-deps/src, once.
# When apt knows no source entries, it adds them for the hosts and suites the
# machine's binary entries already use (never another host), then runs
# apt-get update. Called by `install-deps.sh --web`.
set -euo pipefail
cd "$(dirname "$0")/.."
dest=build/web-deps/src
mkdir -p "$dest"

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"
  elif command -v sudo >/dev/null; then sudo "$@"
  else echo "firecrew: enabling apt source entries needs root: ask an administrator to run $*" >&2; exit 1
  fi
}

missing=()
for pkg in "$@"; do
  ls -d "$dest/$pkg"-*/ >/dev/null 2>&1 || missing+=("$pkg")
done
[ ${#missing[@]} -gt 0 ] || exit 0

has_deb_src() {
  grep -Eqs '^[[:space:]]*deb-src[[:space:]]' /etc/apt/sources.list /etc/apt/sources.list.d/*.list ||
    grep -Eqs '^Types:.*deb-src' /etc/apt/sources.list.d/*.sources
}
if ! has_deb_src; then
  out=/etc/apt/sources.list.d/firecrew-deb-src.sources
  echo "firecrew: enabling Debian source entries for the machine's own apt sources ($out)"
  tmp=$(mktemp)
  # One-line entries: the same line with deb-src.
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -nE 's/^[[:space:]]*deb[[:space:]]+(.*)$/\1/p' "$f" | while read -r rest; do
      # "[options] URI suite components" into a deb822 stanza.
      opts=""; if [[ $rest == \[* ]]; then opts=${rest%%]*}; opts=${opts#[}; rest=${rest#*] }; fi
      read -r uri suite comps <<<"$rest"
      [[ $uri == *debian* ]] || continue
      { echo "Types: deb-src"; echo "URIs: $uri"; echo "Suites: $suite"; echo "Components: $comps"
        for o in $opts; do [[ $o == signed-by=* ]] && echo "Signed-By: ${o#signed-by=}"; done; echo; } >>"$tmp"
    done
  done
  # deb822 stanzas: copied with Types: deb-src, Debian's archives only.
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    [ "$f" = "$out" ] && continue
    awk 'BEGIN { RS=""; ORS="\n\n" }
         /(^|\n)Types:[^\n]*deb/ && /(^|\n)URIs:[^\n]*debian/ {
           gsub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' "$f" >>"$tmp"
  done
  as_root install -m 644 "$tmp" "$out"
  rm -f "$tmp"
  as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
fi

echo "firecrew: unpacking Debian source packages ${missing[*]} into $dest"
(cd "$dest" && apt-get source -qq "${missing[@]}")
