#!/usr/bin/env bash
# Runs clang-tidy (the bugprone and performance checks of .clang-tidy) and cppcheck over the
# program's sources, and checks that every source is formatted; any finding fails. The Windows files are checked with the mingw-w64
# headers. Needs the native build's compile_commands.json (cmake --preset native).
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/native/compile_commands.json ] || cmake --preset native >/dev/null

findings=$(mktemp)
trap 'rm -f "$findings"' EXIT

ls src/*/*.cpp | grep -v '_win32\.cpp$' |
  xargs -P "$(nproc)" -n 4 clang-tidy -p build/native --quiet 2>/dev/null |
  grep -E 'warning:|error:' >>"$findings" || true

# A window procedure's messages carry handles and pointers in their integer parameters, so
# the Windows files leave out the check against integer-to-pointer casts.
mingw_gcc=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
ls src/*/*_win32.cpp src/ui/win32/*.cpp |
  xargs -P "$(nproc)" -I{} clang-tidy --quiet --checks=-performance-no-int-to-ptr {} -- --target=x86_64-w64-windows-gnu -std=c++17 \
    -Isrc -Ibuild/native/generated -DUNICODE -D_UNICODE -DWIN32_LEAN_AND_MEAN -DNOMINMAX -D_WIN32_WINNT=0x0601 \
    -isystem "$mingw_gcc/include/c++" -isystem "$mingw_gcc/include/c++/x86_64-w64-mingw32" \
    -isystem /usr/x86_64-w64-mingw32/include 2>/dev/null |
  grep -E 'warning:|error:' >>"$findings" || true

cppcheck --quiet --enable=warning,performance,portability --std=c++17 -I src -I build/native/generated src 2>>"$findings"

git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror 2>>"$findings" || true

bash scripts/check-layout.sh >/dev/null || { bash scripts/check-layout.sh >>"$findings" || true; }

if [ -s "$findings" ]; then
  sort -u "$findings"
  exit 1
fi
echo "clang-tidy, cppcheck and clang-format: no findings"
