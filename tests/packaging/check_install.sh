#!/usr/bin/env bash
# check_install.sh BUILD_DIR DEST BINDIR: installs the build under DEST with
# `cmake --install` and checks what a packager relies on: every file in its
# place, the manual page rendering without warnings, the metadata tree
# validating, and --help naming the installed documentation.
set -euo pipefail
build=$1 dest=$2 bindir=$3
rm -rf "$dest"
cmake --install "$build" --prefix "$dest" >/dev/null

status=0
fail() { echo "FAIL: $*"; status=1; }
for f in "$bindir/firecrew" \
         share/applications/io.github.firecrew.Firecrew.desktop \
         share/metainfo/io.github.firecrew.Firecrew.metainfo.xml \
         share/icons/hicolor/scalable/apps/io.github.firecrew.Firecrew.svg \
         share/man/man6/firecrew.6.gz \
         share/doc/firecrew/scripting.md share/doc/firecrew/autoplay.md \
         share/doc/firecrew/copyright share/doc/firecrew/changelog.gz; do
  [ -f "$dest/$f" ] || fail "$f is not installed"
done

# The version the executable reports is the one the metainfo and the manual page carry.
version=$("$dest/$bindir/firecrew" --version | sed -n 's/^firecrew //p')
grep -q "<release version=\"$version\"" "$dest/share/metainfo/io.github.firecrew.Firecrew.metainfo.xml" ||
  fail "the metainfo has no release $version"
zcat "$dest/share/man/man6/firecrew.6.gz" | grep -q "\"firecrew $version\"" || fail "the manual page is not of version $version"

help=$("$dest/$bindir/firecrew" --help)
grep -qF "$dest/share/doc/firecrew/scripting.md" <<<"$help" || fail "--help does not point at the installed scripting.md: $help"

if command -v man >/dev/null; then
  warnings=$(MANWIDTH=80 man --warnings -l "$dest/share/man/man6/firecrew.6.gz" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "the manual page has warnings: $warnings"
  for word in play run autoplay --store --missions XDG_DATA_HOME FIRECREW_FONT; do
    MANWIDTH=200 man -l "$dest/share/man/man6/firecrew.6.gz" 2>/dev/null | grep -qF -- "$word" ||
      fail "the manual page does not mention $word"
  done
else
  echo "man is not installed: the manual page is not rendered"
fi

if command -v appstreamcli >/dev/null; then
  appstreamcli validate-tree --pedantic --no-net "$dest" || fail "the installed metadata does not validate"
else
  echo "appstreamcli is not installed: the installed tree is not validated"
fi
exit $status
