# shellcheck shell=bash
# shellcheck disable=SC2034  # the positions and sizes set here are read by scenario.sh
# Helpers of the viewer's end-to-end test (sourced by scenario.sh). Everything waits by
# polling with a deadline; nothing sleeps for a fixed long time.
#
# Needs: E2E_OUT (screenshots and logs), SHOTCHECK (the pixel tool), VIEWER, STATE_FILE.

viewer_pid=
viewer_window=

log() { printf 'e2e: %s\n' "$*"; }

fail() {
  printf 'e2e: FAILED: %s\n' "$*" >&2
  shot "failure" >/dev/null 2>&1 || true
  printf 'e2e: screenshots and the viewer log are in %s\n' "$E2E_OUT" >&2
  exit 1
}

# wait_until <seconds> <description> <command...>: polls the command every 0.1 s.
wait_until() {
  local seconds=$1 what=$2
  shift 2
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    if [ $SECONDS -ge $deadline ]; then fail "timed out after ${seconds}s waiting for $what"; fi
    sleep 0.1
  done
}

# shot <name>: a screenshot of the whole screen; prints its path.
shot() {
  local number file
  number=$(($(cat "$E2E_OUT/.shots" 2>/dev/null || echo 0) + 1))
  echo "$number" >"$E2E_OUT/.shots"
  file=$(printf '%s/%02d-%s.png' "$E2E_OUT" "$number" "$1")
  import -window root "$file" 2>/dev/null || xwd -root -silent | convert xwd:- "$file"
  printf '%s\n' "$file"
}

check() { "$SHOTCHECK" "$@"; }

# within <a> <b> <tolerance>: |a - b| <= tolerance.
within() { local d=$(($1 - $2)); [ "$d" -ge "-$3" ] && [ "$d" -le "$3" ]; }

# --- the viewer -----------------------------------------------------------------------

start_viewer() {
  rm -f "$STATE_FILE"
  "$VIEWER" "$@" >>"$E2E_OUT/viewer.log" 2>&1 &
  viewer_pid=$!
  wait_until 30 "the viewer's window" viewer_window_found
  wait_until 30 "the viewer to show the page" test -s "$STATE_FILE"
  focus_viewer
}

viewer_window_found() {
  kill -0 "$viewer_pid" 2>/dev/null || fail "the viewer exited early (see viewer.log)"
  viewer_window=$(xdotool search --onlyvisible --name "${VIEWER_TITLE:-Vellum Viewer}\$" 2>/dev/null | head -n 1)
  [ -n "$viewer_window" ]
}

focus_viewer() {
  xdotool windowraise "$viewer_window" 2>/dev/null || true
  timeout 10 xdotool windowfocus --sync "$viewer_window" 2>/dev/null || xdotool windowfocus "$viewer_window"
}

viewer_exited() { ! kill -0 "$viewer_pid" 2>/dev/null; }

stop_viewer_with_keys() {
  focus_viewer
  xdotool key --clearmodifiers ctrl+q
  wait_until 20 "the viewer to quit" viewer_exited
  wait "$viewer_pid" || fail "the viewer exited with status $?"
  viewer_pid=
}

# Quits with unsaved changes: the viewer asks, and the default answer (Return) saves.
stop_viewer_saving() {
  focus_viewer
  xdotool key --clearmodifiers ctrl+q
  wait_until 10 "the question about the unsaved changes" dialog_count_is 1
  shot "quit-question" >/dev/null
  xdotool key Return
  wait_until 20 "the viewer to quit" viewer_exited
  wait "$viewer_pid" || fail "the viewer exited with status $?"
  viewer_pid=
}

window_title() { xdotool getwindowname "$viewer_window" 2>/dev/null; }
title_is_modified() { case $(window_title) in \**) return 0 ;; *) return 1 ;; esac; }
title_is_clean() { ! title_is_modified; }

kill_viewer() {
  if [ -n "$viewer_pid" ] && kill -0 "$viewer_pid" 2>/dev/null; then kill "$viewer_pid" 2>/dev/null || true; fi
}

# Reads the view's place and mapping that the viewer reports (VELLUM_VIEWER_STATE).
read_state() {
  local key value
  while IFS='=' read -r key value; do
    case $key in
      view_x) VIEW_X=$value ;; view_y) VIEW_Y=$value ;;
      zoom) ZOOM=$value ;;
      origin_x) ORIGIN_X=$value ;; origin_y) ORIGIN_Y=$value ;;
      offset_x) OFFSET_X=$value ;; offset_y) OFFSET_Y=$value ;;
    esac
  done <"$STATE_FILE"
}

state_has() { grep -qx "$1" "$STATE_FILE" 2>/dev/null; }

# screen_point <doc x> <doc y>: sets SX SY, the screen pixel of a document point.
screen_point() {
  read_state
  SX=$(awk -v d="$1" -v o="$ORIGIN_X" -v z="$ZOOM" -v off="$OFFSET_X" -v v="$VIEW_X" 'BEGIN { printf "%d", v + int((d - o) * z + off) }')
  SY=$(awk -v d="$2" -v o="$ORIGIN_Y" -v z="$ZOOM" -v off="$OFFSET_Y" -v v="$VIEW_Y" 'BEGIN { printf "%d", v + int((d - o) * z + off) }')
}

# --- the person's hand ----------------------------------------------------------------

# --sync waits for the pointer to move, which it never does when it is already there:
# that wait would last xdotool's whole timeout.
move_to() {
  local here
  here=$(xdotool getmouselocation --shell 2>/dev/null | grep -E '^[XY]=' | tr '\n' ' ')
  [ "$here" = "X=$1 Y=$2 " ] && return 0
  xdotool mousemove --sync "$1" "$2"
}
click_at() { move_to "$1" "$2"; xdotool click "${3:-1}"; }

# drag <x1> <y1> <x2> <y2>: left button pressed, moved in steps, released.
drag() {
  local x1=$1 y1=$2 x2=$3 y2=$4 i
  move_to "$x1" "$y1"
  xdotool mousedown 1
  for i in 1 2 3 4 5 6 7 8; do
    move_to $((x1 + (x2 - x1) * i / 8)) $((y1 + (y2 - y1) * i / 8))
  done
  xdotool mouseup 1
}

# double_click_swatch <window> <colour> <shot name>: a double click on the swatch of that
# colour (exactly) in a colour chooser window, which chooses it and closes the chooser.
double_click_swatch() {
  local file swatch bx by bw bh
  eval "$(xdotool getwindowgeometry --shell "$1")"
  file=$(shot "$3")
  swatch=$(check bbox "$file" "$X" "$Y" "$WIDTH" "$HEIGHT" "$2" 0)
  [ "$swatch" != none ] || fail "no $2 in the colour chooser"
  read -r bx by bw bh <<<"$swatch"
  move_to $((bx + bw / 2)) $((by + bh / 2))
  xdotool click --repeat 2 --delay 80 1
}

# --- popup menus ----------------------------------------------------------------------
# The viewer's popup menus are windows of the viewer's process typed as popup menus;
# each open menu level is one more of them (GTK's grab window and the dialogs are not).

# viewer_windows_typed <pattern>: the viewer's visible windows whose window type matches.
viewer_windows_typed() {
  local id
  for id in $(xdotool search --all --onlyvisible --pid "$viewer_pid" '' 2>/dev/null | sort -n); do
    xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -Eq "$1" && echo "$id"
  done
  return 0
}
popup_windows() { viewer_windows_typed '_NET_WM_WINDOW_TYPE_POPUP_MENU'; }
# The viewer's open menus of either kind: popup menus and the menu bar's drop-down menus.
menu_count_is() { [ "$(viewer_windows_typed '_NET_WM_WINDOW_TYPE_(POPUP|DROPDOWN)_MENU' | grep -c . || true)" -eq "$1" ]; }

# The viewer's dialog windows (the library's dialogs, the choosers, message boxes).
dialog_windows() { viewer_windows_typed '_NET_WM_WINDOW_TYPE_DIALOG'; }

dialog_count_is() { [ "$(dialog_windows | grep -c . || true)" -eq "$1" ]; }

popup_count() { popup_windows | grep -c . || true; }
popup_count_is() { [ "$(popup_count)" -eq "$1" ]; }
popup_count_below() { [ "$(popup_count)" -lt "$1" ]; }

# newest_popup_geometry: sets MX MY MW MH of the most recently made popup window.
newest_popup_geometry() {
  local id
  id=$(popup_windows | tail -n 1)
  [ -n "$id" ] || fail "no popup menu to measure"
  eval "$(xdotool getwindowgeometry --shell "$id")"
  MX=$X MY=$Y MW=$WIDTH MH=$HEIGHT
}

# count_in <doc left> <doc top> <doc right> <doc bottom> <colour> <file> [tolerance]
# Pixels of a colour (within the tolerance, 60 by default) in a document rectangle of a
# screenshot.
count_in() {
  local file=$6 x1 y1
  screen_point "$1" "$2"
  x1=$SX y1=$SY
  screen_point "$3" "$4"
  check count "$file" "$x1" "$y1" $((SX - x1)) $((SY - y1)) "$5" "${7:-60}"
}

# choose_tool <n> <doc x> <doc y> [deselect]: a right click at that blank point of the page
# (after a left click there with "deselect", so nothing stays selected) opens the main
# menu; New ..., then the n-th tool. Leaves the menus' item height and padding, measured
# on the main menu (one item) and the tools submenu (twelve), in MENU_ITEM and MENU_PAD.
choose_tool() {
  screen_point "$2" "$3"
  if [ "${4:-}" = deselect ]; then click_at "$SX" "$SY" 1; fi
  open_tools_submenu "$SX" "$SY"
  click_at $((MX + MW / 2)) $((MY + MENU_PAD + ($1 - 1) * MENU_ITEM + MENU_ITEM / 2))
  wait_until 10 "the menus to close" popup_count_is 0
}

# open_tools_submenu <x> <y>: the main menu at a screen point, then its tools submenu;
# leaves MX MY MW MH on the submenu and MENU_ITEM, MENU_PAD measured on the two menus.
open_tools_submenu() {
  click_at "$1" "$2" 3
  wait_until 10 "the main menu" popup_count_is 1
  newest_popup_geometry
  local main_height=$MH
  click_at $((MX + MW / 2)) $((MY + MH / 2))
  wait_until 10 "the tools submenu" popup_count_is 2
  newest_popup_geometry
  MENU_ITEM=$(((MH - main_height) / 11))
  MENU_PAD=$(((main_height - MENU_ITEM) / 2))
}
