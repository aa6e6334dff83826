#!/usr/bin/env bash
# Makes a release of the Windows program from this checkout's last commit, in dist/:
#   cardferry-VERSION-windows-x64.zip   cardferry.exe (the window and the program), its console
#                                       companion cardferry.com and the same under the name
#                                       winget takes (cardferry-console.exe), README.txt for
#                                       players, LICENSE.txt
#   cardferry.exe                       the program as built, the same bytes as in the zip
#   SHA256SUMS                          for `sha256sum --check`: the zip and the program
#   LICENSE.txt                         the license, published beside them (the manifests link it)
#   manifests/winget/                   the version, default locale and installer manifests
#   manifests/scoop/cardferry.json      scoop's manifest
# The manifests' release notes are the version's section of CHANGELOG.md.
# The same commit gives the same bytes wherever and whenever it is built: every time stamp is
# the commit's (SOURCE_DATE_EPOCH), no path of the checkout goes into the program, and the zip
# is written in a fixed order with fixed times and modes.
#
# Environment: RELEASE_BASE_URL, the address the zip is downloaded from (its name is added);
# RELEASE_HOMEPAGE, the project's home page; CARDFERRY_JOBS, the build's parallel jobs. A
# release meant for publishing needs both addresses: left unset, the placeholders under
# example.invalid go in, and the release says so on standard error and in its manifests.
# --allow-dirty builds a checkout with changes that are not committed, for trying this out:
# such a build cannot be made again from the commit.
set -euo pipefail
cd "$(dirname "$0")/.."

allow_dirty=0
case "${1:-}" in
  "") ;;
  --allow-dirty) allow_dirty=1 ;;
  *) echo "usage: bash scripts/release.sh [--allow-dirty]" >&2; exit 2 ;;
esac
if [ "$allow_dirty" -eq 0 ] && [ -n "$(git status --porcelain)" ]; then
  echo "release: the checkout has changes that are not committed (see git status)." >&2
  echo "A release is built from a commit, so that anyone can build it again: commit them," >&2
  echo "or try the release out with --allow-dirty." >&2
  exit 1
fi

SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export SOURCE_DATE_EPOCH TZ=UTC LC_ALL=C
umask 022
base_url=${RELEASE_BASE_URL:-https://example.invalid/cardferry/releases/}
homepage=${RELEASE_HOMEPAGE:-https://example.invalid/cardferry/}
cores=$(nproc)
jobs=${CARDFERRY_JOBS:-$((cores < 8 ? cores : 8))}

# A fresh build every time: nothing left from an earlier configuration can reach the release.
rm -rf build/release dist
mkdir -p build
log=build/release.log
if ! { cmake --preset release && cmake --build --preset release -j "$jobs"; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "release: the build failed (above, and in $log)" >&2
  exit 1
fi
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/release/CMakeCache.txt)

python3 scripts/release_files.py --exe build/release/cardferry.exe \
  --companion build/release/cardferry.com --version "$version" \
  --epoch "$SOURCE_DATE_EPOCH" --base-url "$base_url" --homepage "$homepage" \
  --readme res/player-readme.txt --license LICENSE --changelog CHANGELOG.md --out dist

(cd dist && sha256sum --check --quiet SHA256SUMS)
echo "release: Cardferry $version from commit $(git rev-parse --short HEAD), in dist/:"
sed 's/^/  /' dist/SHA256SUMS
