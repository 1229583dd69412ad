# Shared by the end-to-end scripts that drive the desktop application on its main window
# (sourced after e2e.sh): a home of its own, the program on the scripted camera, its log and
# its windows, driven as a user drives them (xdotool). The caller sets work and bin and defines
# fail.

# Points HOME, the XDG folders, the runtime folder and the WIA pipe into $work; `settings` names
# the application's settings file there.
use_private_home() {
  mkdir -p "$work/home" "$work/runtime"
  chmod 0700 "$work/runtime"
  export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/home/.config"
  export XDG_DATA_HOME="$work/home/.local/share" XDG_CACHE_HOME="$work/home/.cache"
  export QUENDAL_WIA_PIPE="$work/Folivox.Wia.v1"
  settings="$XDG_DATA_HOME/Quendal/Folivox/config/settings.json"
  mkdir -p "$(dirname "$settings")"
}

app_pid=""
# Starts the application on the photos in $work/camera; its output goes to $work/app.out.
start_app() {
  TAVISK_FAKE_CAMERA="$work/camera" QT_QPA_PLATFORM=xcb "$bin/folivox" >>"$work/app.out" 2>&1 &
  app_pid=$!
}
stop_app() {
  kill "$app_pid"
  wait "$app_pid" || fail "the application did not end cleanly on SIGTERM"
  app_pid=""
}
app_log() { cat "$XDG_DATA_HOME"/*/Folivox/log/*.log 2>/dev/null; }
logged() { app_log | grep -qF "$1"; }

# The application's visible window of one kind: "main" (named Folivox) or "splash" (nameless).
app_window() {
  local found search=(--name '^Folivox$')
  [[ $1 == main ]] || search=(--pid "$app_pid")
  for found in $(xdotool search --onlyvisible "${search[@]}" 2>/dev/null); do
    if xprop -id "$found" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_SPLASH; then
      [[ $1 == splash ]] || continue
    else
      [[ $1 == main ]] || continue
    fi
    echo "$found"
    return 0
  done
  return 1
}
window=""
find_window() { window="$(app_window main)"; }
# X, Y, WIDTH and HEIGHT of the main window.
geometry() { eval "$(xdotool getwindowgeometry --shell "$window")"; }
# Clicks at $1, $2 within the main window.
click() { geometry && xdotool mousemove --sync $((X + $1)) $((Y + $2)) click 1; }

# Waits for the main window and the scripted camera's preview.
wait_for_preview() {
  wait_for 300 find_window || fail "no Folivox window appeared"
  wait_for 300 logged "Camera preview started after update" ||
    fail "the scripted camera's preview did not start"
}

# Keeps the screen's WIDTH x HEIGHT rectangle at X, Y as the picture $1, without the pointer;
# the input is not probed, which would take most of a second.
grab_area() {
  mkdir -p "$(dirname "$1")"
  ffmpeg -loglevel error -y -f x11grab -analyzeduration 0 -probesize 32 -draw_mouse 0 \
    -video_size "${WIDTH}x${HEIGHT}" -i "$DISPLAY+$X,$Y" -frames:v 1 "$1" ||
    fail "screenshot $1 failed"
}

# Keeps the main window, as it shows after its last repaint, as the picture $1.
shot_window() {
  geometry
  sleep 0.5
  grab_area "$1"
}
