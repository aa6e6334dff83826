#!/usr/bin/env bash
# Builds the release of this checkout's commit again, in a fresh clone at another path and at
# a later time, and checks that it gives the same bytes as dist/: the program, the zip, the
# sums and the manifests. Run after scripts/release.sh, with the options it was given (--trial).
# The clone is removed afterwards.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
[ -f dist/SHA256SUMS ] || { echo "build_again: no release in dist/: run scripts/release.sh first" >&2; exit 1; }

commit=$(git rev-parse HEAD)
work=$(mktemp -d /tmp/cardferry-again.XXXXXX)
trap 'rm -rf "$work"' EXIT
# A deeper path than the first build's, so that a path left in the program would show.
again="$work/another/place/cardferry"
git clone --quiet --no-checkout "$root" "$again"
git -C "$again" checkout --quiet --detach "$commit"
(cd "$again" && bash scripts/release.sh "$@" >/dev/null)

same=1
for f in cardferry.exe "$(cd dist && ls cardferry-*-windows-x64.zip)"; do
  if cmp -s "dist/$f" "$again/dist/$f"; then
    echo "build_again: $f is the same: $(sha256sum "dist/$f" | cut -d' ' -f1)"
  else
    echo "build_again: $f differs between $root/dist and $again/dist:"
    cmp -l "dist/$f" "$again/dist/$f" | head -5
    same=0
  fi
done
if ! diff -r dist "$again/dist" >/dev/null; then
  echo "build_again: the two releases differ:"
  diff -r -q dist "$again/dist" || true
  same=0
fi
[ "$same" -eq 1 ] && echo "build_again: the build in $again gives the same release"
[ "$same" -eq 1 ]
