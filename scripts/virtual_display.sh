# Sourced by the scripts that show the window: starts Xvfb on the first free display number
# and exports DISPLAY; stop_virtual_display ends that Xvfb again.

# The screen is 1280 x 1024 unless another size is given ("1920x1080x24").
start_virtual_display() {
  local n screen=${1:-1280x1024x24}
  for n in $(seq 90 199); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || break
  done
  Xvfb ":$n" -screen 0 "$screen" -nolisten tcp >/dev/null 2>&1 &
  virtual_display_pid=$!
  for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X$n" ] && break
    sleep 0.1
  done
  export DISPLAY=":$n"
}

stop_virtual_display() {
  [ -n "${virtual_display_pid:-}" ] && kill "$virtual_display_pid" 2>/dev/null
  virtual_display_pid=
}

# Waits up to 20 s for the program's main window ("Cardferry", larger than a title alone) to
# be shown and prints its X window id; prints nothing when it does not come.
find_main_window() {
  local w size window=
  for _ in $(seq 100); do
    for w in $(xdotool search --onlyvisible --name '^Cardferry$' 2>/dev/null); do
      size=$(xdotool getwindowgeometry "$w" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p')
      [ "${size:-0}" -gt 100 ] && window=$w
    done
    [ -n "$window" ] && break
    sleep 0.2
  done
  printf '%s' "$window"
}

# Gives the wine prefix in WINEPREFIX wine's own fonts (Debian's fonts-wine: Tahoma for the
# dialogs' font, Marlett for the frame's buttons). This wine looks for them in the prefix's
# Fonts folder, not where the package puts them; without them the window is drawn in DejaVu
# and the frame's buttons read "0 1 r".
give_prefix_wine_fonts() {
  local fonts="$WINEPREFIX/drive_c/windows/Fonts" font
  [ -d "$fonts" ] || return 0
  for font in /usr/share/wine/fonts/*.ttf; do
    [ -e "$font" ] && cp -n "$font" "$fonts/"
  done
  # The Simplified Chinese window asks for Windows' font for it, Microsoft YaHei UI: here
  # WenQuanYi Micro Hei, which has its characters, stands in for it; and Tahoma, the task
  # dialogs' font, takes the characters it lacks from it, as Windows' fonts take them from
  # Microsoft YaHei.
  if fc-list 2>/dev/null | grep -q 'WenQuanYi Micro Hei'; then
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Microsoft YaHei UI' /t REG_SZ \
      /d 'WenQuanYi Micro Hei' /f >/dev/null 2>&1 || true
    wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
      /v Tahoma /t REG_MULTI_SZ /d 'wqy-microhei.ttc,WenQuanYi Micro Hei' /f >/dev/null 2>&1 || true
  fi
  return 0
}
