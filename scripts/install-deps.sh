#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build and test Cardferry: the native
# toolchain, mingw-w64 for the Windows program, wine and Xvfb to run it (xdotool to answer
# its questions and drive the window), imagemagick to picture it, clang for the fuzz targets,
# Google Benchmark, the exFAT tools and FUSE for the tests on an exFAT stick, PyYAML to read the
# release's winget manifests back; wine's own fonts (Tahoma, and Marlett for the frame's
# buttons), so that the window is drawn and measured with a font of Windows' metrics, and a font
# with the Chinese characters (WenQuanYi Micro Hei) for the window in Simplified Chinese. Quiet,
# and quick when everything is there already.
set -euo pipefail

# With "native", only what the Linux program and its tests need (the demo).
native=(cmake ninja-build g++ libgtest-dev libbenchmark-dev python3)
packages=("${native[@]}" clang libclang-rt-dev clang-tidy clang-format cppcheck git
          g++-mingw-w64-x86-64-posix wine wine64 xvfb xauth xdotool tzdata
          exfat-fuse exfatprogs fuse3 imagemagick python3-yaml fonts-wine
          fonts-wqy-microhei)
[ "${1:-}" = native ] && packages=("${native[@]}")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ "${#missing[@]}" -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages: ${missing[*]}; install them as root (apt-get install ${missing[*]})." >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
