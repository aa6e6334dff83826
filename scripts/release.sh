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
# --trial makes a release of the work in progress, to check the release itself, from a changelog
# with changes under [Unreleased] (which a release otherwise refuses: they belong to no version
# yet); it says so, and is not for publishing.
# --built DIR releases the programs of a Windows build of this checkout that is there already
# (the test run's, of the windows preset, made with SOURCE_DATE_EPOCH set to the commit's time),
# brought up to date first, instead of building them anew: the test run releases the very
# programs it has tested, and tests/release/build_again.sh proves that a fresh build elsewhere
# gives the same bytes.
set -euo pipefail
cd "$(dirname "$0")/.."

usage="usage: bash scripts/release.sh [--allow-dirty] [--trial] [--built DIR]"
allow_dirty=0
trial=()
built=
while [ $# -gt 0 ]; do
  case "$1" in
    --allow-dirty) allow_dirty=1 ;;
    --trial) trial=(--trial) ;;
    --built)
      [ $# -ge 2 ] || { echo "$usage" >&2; exit 2; }
      built=$2
      shift ;;
    *) echo "$usage" >&2; exit 2 ;;
  esac
  shift
done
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

rm -rf dist
mkdir -p build
log=build/release.log
if [ -z "$built" ]; then
  # A fresh build every time: nothing left from an earlier configuration can reach the release.
  rm -rf build/release
  built=build/release
  build_it() { cmake --preset release && cmake --build --preset release -j "$jobs"; }
else
  # Only a Release build for Windows of this very checkout: another configuration, or another
  # checkout's build, is not what this commit releases.
  cache="$built/CMakeCache.txt"
  cached() { sed -n "s/^$1:[A-Z]*=//p" "$cache" 2>/dev/null; }
  home=$(cd "$(cached CMAKE_HOME_DIRECTORY)" 2>/dev/null && pwd -P || true)
  if [ "$home" != "$(pwd -P)" ] || [ "$(cached CMAKE_BUILD_TYPE)" != Release ] ||
    [ "$(cached CMAKE_TOOLCHAIN_FILE)" != "$(cached CMAKE_HOME_DIRECTORY)/cmake/mingw-w64-x86_64.cmake" ]; then
    echo "release: $built is no Release build for Windows of this checkout" >&2
    exit 1
  fi
  build_it() { cmake --build "$built" --target cardferry cardferry_console -j "$jobs"; }
fi
# The header's time stamp of a program as built.
stamp() {
  python3 -c 'import struct, sys
data = open(sys.argv[1], "rb").read(4096)
(pe,) = struct.unpack_from("<I", data, 0x3C)
print(struct.unpack_from("<I", data, pe + 8)[0])' "$1"
}
built_ok() {
  if ! build_it >"$log" 2>&1; then
    cat "$log" >&2
    echo "release: the build failed (above, and in $log)" >&2
    exit 1
  fi
}
built_ok
# A program linked before this commit (whose change left it as it was) carries an earlier
# time: it is linked again, with the commit's.
relink=0
for program in cardferry.exe cardferry.com; do
  if [ "$(stamp "$built/$program")" != "$SOURCE_DATE_EPOCH" ]; then
    rm -f "$built/$program"
    relink=1
  fi
done
[ "$relink" -eq 0 ] || built_ok
for program in cardferry.exe cardferry.com; do
  if [ "$(stamp "$built/$program")" != "$SOURCE_DATE_EPOCH" ]; then
    echo "release: $built/$program is not stamped with the commit's time $SOURCE_DATE_EPOCH" >&2
    exit 1
  fi
done
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$built/CMakeCache.txt")

python3 scripts/release_files.py --exe "$built/cardferry.exe" \
  --companion "$built/cardferry.com" --version "$version" \
  --epoch "$SOURCE_DATE_EPOCH" --base-url "$base_url" --homepage "$homepage" \
  --readme res/player-readme.txt --license LICENSE --changelog CHANGELOG.md --out dist \
  ${trial[@]+"${trial[@]}"}

(cd dist && sha256sum --check --quiet SHA256SUMS)
echo "release: Cardferry $version from commit $(git rev-parse --short HEAD), in dist/:"
sed 's/^/  /' dist/SHA256SUMS
