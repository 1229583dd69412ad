# Shared by the book module's end-to-end scripts (sourced after e2e.sh): the book module's
# controls over the application helpers of folivox_app.sh, driven as a user drives them
# (xdotool). The caller sets work, bin, book and originals and defines fail.

# shellcheck source=folivox_app.sh
source "$(dirname "${BASH_SOURCE[0]}")/folivox_app.sh"

# Starts the application on the photos in $work/camera, its output in a fresh $work/app.out.
start_book_app() {
  : >"$work/app.out"
  start_app
}

# Waits for the window and the camera, switches to the book module and waits for its preview to
# see pages.
enter_book_module() {
  wait_for_preview
  geometry
  # The module bar lies under the 28-pixel title bar; its five buttons share its width.
  xdotool mousemove --sync $((X + WIDTH * 9 / 10)) $((Y + 28 + 20)) click 1
  wait_for 100 logged 'Current module: "书籍扫描"' || fail "clicking the book button did not switch"
  wait_for 300 logged "Book preview detection: valid= true" || fail "the preview detected no pages"
}

# "扫描": the settings column's scan button fills the bottom of the 250-pixel column left of the
# 20-pixel margin at the right edge.
click_scan() {
  geometry
  xdotool mousemove --sync $((X + WIDTH - 20 - 125)) $((Y + HEIGHT - 53)) click 1
}

records() { find "$originals" -maxdepth 1 -name '*.png.bookscan.json' 2>/dev/null | sort; }
has_records() { [[ $(records | wc -l) -ge $1 ]]; }
pages() { find "$book" -maxdepth 1 -name 'IMG_*.png' | sort; }

# "调整当前书页范围": the button lies under the naming prefix, 511 pixels below the window's top.
open_review() {
  geometry
  # From elsewhere first, so the pointer really enters the button before the click.
  xdotool mousemove --sync $((X + 20)) $((Y + 300))
  xdotool mousemove --sync $((X + WIDTH - 20 - 125)) $((Y + 511)) click 1
}
dialog=""
find_dialog() {
  dialog="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)"
  [[ -n $dialog ]]
}
# Presses a key in the review dialog; the window found may be replaced while the panel settles,
# so the key is sent again to the one found anew, for up to ten seconds. The dialog closes on
# the press, so the key's release can miss it and leave the key held in the X server, whose
# auto-repeat would then confirm or cancel the next dialog at once: the key is let go of
# explicitly.
press_in_dialog() {
  local key=$1
  for _ in $(seq 20); do
    if find_dialog "书页范围调整" && xdotool key --window "$dialog" "$key" 2>/dev/null; then
      xdotool keyup "$key"
      return 0
    fi
    sleep 0.5
  done
  return 1
}
