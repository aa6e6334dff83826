#!/usr/bin/env bash
# Checks that the folders under src/ include one another in one direction only, as the README's
# Layout says: each folder may include only those listed before it.
set -euo pipefail
cd "$(dirname "$0")/../src"
order=(base os card sources port write actions ui app entry)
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
  done < <(grep -o '#include "[a-z_]*/' "$d"/* 2>/dev/null | sed 's#:\#include "#:#; s#/$##')
done
[ "$bad" -eq 0 ] && echo "check-layout: every folder includes only the folders below it"
exit "$bad"
