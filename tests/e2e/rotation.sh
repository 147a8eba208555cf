#!/usr/bin/env bash
# Turning the view, after fitting.sh (scenario.sh sources this at its end, with the
# viewer stopped): Ctrl+R shows the fitted portrait page on its side; on the blank third
# page, a rectangle dragged wide across the turned screen is saved tall
# on the page, where the screen showed it (the red pen shows where it was drawn), and a
# copy pasted under the pointer shows its top left there; turned
# back with Ctrl+Shift+R it shows upright at that place, and what is saved does not
# depend on the turn.
#
# Uses lib.sh's helpers and what scenario.sh set: CONTAINER, RED.

turn_state() { sed -n "s/^$1=//p" "$STATE_FILE" 2>/dev/null; }

# turned_point <doc x> <doc y>: sets SX SY, the screen pixel showing a document point in
# the turned view (the state's mapping and sizes are the library's window's).
turned_point() {
  local fx fy w h
  screen_point "$1" "$2"
  fx=$((SX - VIEW_X)) fy=$((SY - VIEW_Y))
  w=$(turn_state view_width) h=$(turn_state view_height)
  case $(turn_state rotation) in
    90) SX=$((VIEW_X + h - 1 - fy)) SY=$((VIEW_Y + fx)) ;;
    180) SX=$((VIEW_X + w - 1 - fx)) SY=$((VIEW_Y + h - 1 - fy)) ;;
    270) SX=$((VIEW_X + fy)) SY=$((VIEW_Y + w - 1 - fx)) ;;
  esac
}

# The page's white on the screen, in the view: "x y w h".
page_box() {
  local file=$1 w h
  w=$(turn_state view_width) h=$(turn_state view_height)
  case $(turn_state rotation) in 90 | 270) local t=$w; w=$h; h=$t ;; esac
  check bbox "$file" "$(turn_state view_x)" "$(turn_state view_y)" "$w" "$h" FFFFFF 8
}

rectangle_record() { tr -d '\r' 2>/dev/null <"$CONTAINER" | grep -ao '\[RECTANGLE\] [-0-9A-F ]*' | tail -n 1; }
saved_rectangles_are() {
  focus_viewer
  xdotool key --clearmodifiers ctrl+s
  title_is_clean && [ "$(tr -d '\r' 2>/dev/null <"$CONTAINER" | grep -ac '\[RECTANGLE\]')" -eq "$1" ]
}

log "rotation: Ctrl+R shows the fitted page on its side"
start_viewer "$DOCUMENT"
xdotool key --clearmodifiers f
wait_until 10 "the whole page fitted" test "$(turn_state offset_x)" -gt 0
read -r _ _ pw ph <<<"$(page_box "$(shot rotation-upright)")"
[ "$ph" -gt "$pw" ] || fail "the upright letter shows $pw by $ph, not as a portrait page"
xdotool key --clearmodifiers ctrl+r
wait_until 10 "the view turned to the right" state_has "rotation=90"
read -r _ _ pw ph <<<"$(page_box "$(shot rotation-right)")"
within "$pw" $((ph * 1650 / 1275)) 8 ||
  fail "turned to the right the letter shows $pw by $ph, not on its side (1650 by 1275 scaled)"

log "rotation: a rectangle dragged across the turned screen"
rectangles=$(tr -d '\r' 2>/dev/null <"$CONTAINER" | grep -ac '\[RECTANGLE\]' || true)
xdotool key --clearmodifiers End
wait_until 10 "page 3 fitted on its side" state_has "page=3"
zoom=$(turn_state zoom)
turned_point 900 1000
click_at "$SX" "$SY" 1
open_tools_submenu "$SX" "$SY"
click_at $((MX + MW / 2)) $((MY + MENU_PAD + MENU_ITEM / 2))
wait_until 10 "the menus to close" popup_count_is 0
turned_point 400 800
x1=$SX y1=$SY
drag "$x1" "$y1" $((x1 + 120)) $((y1 + 40))
# red_box <name> <x> <y> <w> <h>: a screenshot's red pixels in that area, "x y w h" or "none".
red_box() { check bbox "$(shot "$1")" "$2" "$3" "$4" "$5" "$RED" 60; }
red_shows() { [ "$(red_box "$@")" != none ]; }
wait_until 10 "the red rectangle drawn" red_shows rotation-drawn $((x1 - 10)) $((y1 - 10)) 140 60
read -r bx by bw bh <<<"$(red_box rotation-drawn $((x1 - 10)) $((y1 - 10)) 140 60)"
{ within "$bx" "$x1" 3 && within "$by" "$y1" 3 && within "$bw" 121 4 && within "$bh" 41 4; } ||
  fail "the red rectangle shows at $bx,$by, $bw by $bh; drawn from $x1,$y1, 120 by 40"
wait_until 10 "the rectangle saved" saved_rectangles_are $((rectangles + 1))
turned=$(rectangle_record)
read -r _ rx ry rw rh _ <<<"$turned"
log "rotation: saved $turned at zoom $zoom"
# Turned to the right, the screen's right is the page's up and its down the page's right.
across=$(awk -v z="$zoom" 'BEGIN { printf "%d", 120 / z }') down=$(awk -v z="$zoom" 'BEGIN { printf "%d", 40 / z }')
{ within "$rx" 400 4 && within "$ry" $((800 - across)) 4 && within "$rw" "$down" 4 && within "$rh" "$across" 4; } ||
  fail "the rectangle was saved at $rx,$ry, $rw by $rh; expected 400,$((800 - across)), $down by $across"

log "rotation: copied and pasted under the pointer, its top left as the screen shows it there"
click_at "$x1" $((y1 + 20)) 1
xdotool key --clearmodifiers ctrl+c
move_to $((x1 + 200)) "$y1"
xdotool key --clearmodifiers ctrl+v
pasted_at() {
  local box
  box=$(red_box rotation-pasted $((x1 + 190)) $((y1 - 10)) 140 60)
  [ "$box" != none ] && read -r px py _ <<<"$box" && within "$px" $((x1 + 200)) 3 && within "$py" "$y1" 3
}
wait_until 10 "the pasted rectangle at the pointer" pasted_at
xdotool key --clearmodifiers ctrl+z
wait_until 10 "the paste undone and saved" saved_rectangles_are $((rectangles + 1))
cp "$CONTAINER" "$E2E_OUT/rotation-turned.vlm"

log "rotation: Ctrl+Shift+R turns back; the rectangle shows upright where it was drawn"
xdotool key --clearmodifiers ctrl+shift+r
wait_until 10 "the view upright again" state_has "rotation=0"
screen_point "$rx" "$ry"
x1=$SX y1=$SY
screen_point $((rx + rw)) $((ry + rh))
wait_until 10 "the rectangle upright" red_shows rotation-back $((x1 - 10)) $((y1 - 10)) $((SX - x1 + 20)) $((SY - y1 + 20))
read -r bx by bw bh <<<"$(red_box rotation-back $((x1 - 10)) $((y1 - 10)) $((SX - x1 + 20)) $((SY - y1 + 20)))"
{ within "$bx" "$x1" 3 && within "$by" "$y1" 3 && within "$bw" $((SX - x1)) 4 && within "$bh" $((SY - y1)) 4; } ||
  fail "upright the rectangle shows at $bx,$by, $bw by $bh; expected at $x1,$y1, $((SX - x1)) by $((SY - y1))"
focus_viewer
xdotool key --clearmodifiers ctrl+s
cmp -s "$CONTAINER" "$E2E_OUT/rotation-turned.vlm" || fail "saved upright, the container differs from the one saved turned"
stop_viewer_with_keys
log "rotation: passed"
