#!/usr/bin/env bash
# Checks the direction of the tree, as the README's Layout says:
# - the folders under src/ include one another in one direction only: each folder (with its
#   subfolders) may include only those listed before it (the build refuses the others too,
#   through each folder's include root: this says which include it was, in words), and never
#   by a path that climbs out of its folder ("../");
# - only the Windows files include Windows: a file named *_win32.* or lying in src/ui/win32/
#   may include the system's headers, the OS layer's Windows headers and the window's Win32
#   views; every other file, the window's portable decisions in src/ui among them, never does.
set -euo pipefail
cd "$(dirname "$0")/../src"
order=(base os game card formats sources port write actions ui app entry)
declare -A rank
for i in "${!order[@]}"; do rank[${order[$i]}]=$i; done
bad=0
for d in */; do
  d=${d%/}
  [ -n "${rank[$d]+x}" ] || { echo "check-layout: src/$d is not in the layout"; bad=1; continue; }
  while IFS=: read -r file used; do
    [ -n "${rank[$used]+x}" ] || continue
    if [ "${rank[$used]}" -gt "${rank[$d]}" ]; then
      echo "check-layout: $file includes $used/, which lies above $d/"; bad=1
    fi
  done < <(grep -ro '#include "[a-z_]*/' "$d" 2>/dev/null | sed 's#:\#include "#:#; s#/$##')
done

while IFS= read -r line; do
  echo "check-layout: $line climbs out of its folder"; bad=1
done < <(grep -rn '#include "\.\./' . 2>/dev/null | sed 's#^\./##')

windows_headers='#include <(windows|windowsx|commctrl|shellapi|shlobj|shobjidl|objbase|shlwapi|tlhelp32|winres|io)\.h>'
windows_files='(_win32\.(cpp|h)$|^ui/win32/)'
while IFS= read -r file; do
  [[ "$file" =~ $windows_files ]] && continue
  if grep -Eq "$windows_headers" "$file"; then
    echo "check-layout: $file is portable but includes a Windows header"; bad=1
  fi
  if grep -Eq '#include "[a-z_/]*(_win32\.h|ui/win32/[a-z_]*\.h)"' "$file"; then
    echo "check-layout: $file is portable but includes a Windows file"; bad=1
  fi
done < <(find . -name '*.cpp' -o -name '*.h' | sed 's#^\./##' | sort)

# The front ends decide and change nothing themselves: src/ui and src/app reach what decides or
# changes something (the card transaction, safe writes, the profiles, the opening of sources,
# the export, the delete, the new card) through src/actions alone; records and texts from below
# (a Found, a disc, the kinds of file) they may include.
door_headers='#include "(write/(card_transaction|write_and_replace|recycle_bin|export|delete_save|new_card)|port/profiles|sources/open_source)\.h"'
while IFS= read -r file; do
  if grep -Eq "$door_headers" "$file"; then
    echo "check-layout: $file decides or changes through $(grep -Eo "$door_headers" "$file" | head -n 1 | cut -d'"' -f2), not through actions/"
    bad=1
  fi
done < <(find ui app -name '*.cpp' -o -name '*.h' | sort)

[ "$bad" -eq 0 ] && echo "check-layout: every folder includes only the folders below it, only the Windows files include Windows, and the front ends go through actions/"
exit "$bad"
