#!/usr/bin/env bash
# The keyboard alone, after scenario.sh (which sources this at its end, with the viewer
# stopped): the rectangle tool from the Tools menu, a rectangle drawn with the crosshair
# (arrows and Space), saved, found among the page's accessible children; then clicked,
# Tab to the next annotation and Shift+Tab back, moved with an arrow, deleted, saved again.
#
# Uses lib.sh's helpers and what scenario.sh set: CONTAINER, at_actual_size.

# In document units, in view at 100%: the new rectangle's corner and size.
KEY_L=560 KEY_T=470 KEY_W=60 KEY_H=40

announced() { grep -q "^announcement=$1" "$STATE_FILE" 2>/dev/null; }

# crosshair_to <doc x> <doc y>: the arrow keys (Shift: ten at a time) until the crosshair
# is there; at 100% one pixel of the view is one document unit.
crosshair_to() {
  local line cx cy dx dy
  line=$(grep '^crosshair=' "$STATE_FILE") || fail "no crosshair in the state report"
  read -r cx cy <<<"${line#crosshair=}"
  dx=$(($1 - cx)) dy=$(($2 - cy))
  press_steps() {
    local count=$1 big=$2 small=$3 n=${1#-} i
    for ((i = 0; i < n / 10; i++)); do xdotool key --clearmodifiers "shift+$big"; done
    for ((i = 0; i < n % 10; i++)); do xdotool key --clearmodifiers "$small"; done
  }
  if [ "$dx" -ge 0 ]; then press_steps "$dx" Right Right; else press_steps "$dx" Left Left; fi
  if [ "$dy" -ge 0 ]; then press_steps "$dy" Down Down; else press_steps "$dy" Up Up; fi
  wait_until 10 "the crosshair at $1,$2" state_has "crosshair=$1 $2"
}

saved_keyboard_rectangle() { grep -aq "\[RECTANGLE\] $KEY_L $KEY_T $KEY_W $KEY_H " "$CONTAINER" 2>/dev/null; }
records() { grep -ac '^[0-9]* \[[A-Z]*\]' "$CONTAINER" 2>/dev/null || true; }

log "keyboard: the rectangle tool from the Tools menu, drawn with the crosshair"
start_viewer "$DOCUMENT"
at_actual_size
before=$(records)
xdotool key --clearmodifiers alt+t
wait_until 10 "the Tools menu" menu_count_is 1
xdotool key Return
wait_until 10 "the rectangle tool with its crosshair" state_has "crosshair=.*"
shot "keyboard-crosshair" >/dev/null
crosshair_to "$KEY_L" "$KEY_T"
xdotool key space
crosshair_to $((KEY_L + KEY_W)) $((KEY_T + KEY_H))
shot "keyboard-rubber-band" >/dev/null
xdotool key space
wait_until 10 "the rectangle drawn from the keyboard" announced "Added rectangle at $KEY_L, $KEY_T, $KEY_W by $KEY_H"
xdotool key --clearmodifiers ctrl+s
wait_until 10 "the keyboard's rectangle saved" saved_keyboard_rectangle

log "keyboard: the rectangle as an accessible child of the page, at its place on the screen"
child=$(grep "^accessible_child=rectangle|rectangle at $KEY_L, $KEY_T, $KEY_W by $KEY_H (document pixels)|" "$STATE_FILE") ||
  fail "no accessible child for the new rectangle: $(grep -c '^accessible_child=' "$STATE_FILE") children reported"
IFS='|' read -r _ _ extents state <<<"$child"
read -r ax ay aw ah <<<"$extents"
screen_point "$KEY_L" "$KEY_T"
{ within "$ax" "$SX" 1 && within "$ay" "$SY" 1 && within "$aw" "$KEY_W" 1 && within "$ah" "$KEY_H" 1; } ||
  fail "the rectangle's accessible extents are $extents, expected $SX $SY $KEY_W $KEY_H"
[ "$(grep -c '^accessible_child=' "$STATE_FILE")" -eq $((before + 1)) ] || fail "not one accessible child per annotation"

log "keyboard: a click selects the rectangle for assistive technologies too; Tab goes on from it, Shift+Tab back"
rectangle_child_is() { grep -q "^accessible_child=rectangle|rectangle at $KEY_L, $KEY_T, $KEY_W by $KEY_H (document pixels)|.*|$1$" "$STATE_FILE"; }
screen_point $((KEY_L + KEY_W / 2)) "$KEY_T"
click_at "$SX" "$SY" 1
wait_until 10 "the clicked rectangle's accessible child selected" rectangle_child_is selected
xdotool key Tab
wait_until 10 "Tab to the next annotation" announced "Selected "
rectangle_child_is unselected || fail "Tab after the click selected the clicked rectangle again"
xdotool key shift+Tab
wait_until 10 "Shift+Tab back to the rectangle" announced "Selected rectangle at $KEY_L, $KEY_T, $KEY_W by $KEY_H"
shot "keyboard-selected" >/dev/null
grep -q "^accessible_child=rectangle|rectangle at $KEY_L, $KEY_T, $KEY_W by $KEY_H (document pixels)|.*|selected$" "$STATE_FILE" ||
  fail "the selected rectangle's accessible child is not marked selected"

log "keyboard: the arrow moves it, though its handles lie over the note below it"
xdotool key Right
xdotool key --clearmodifiers ctrl+s
saved_nudged() { grep -aq "\[RECTANGLE\] $((KEY_L + 1)) $KEY_T $KEY_W $KEY_H " "$CONTAINER" 2>/dev/null; }
wait_until 10 "the rectangle saved one unit to the right" saved_nudged
xdotool key Delete
xdotool key --clearmodifiers ctrl+s
keyboard_rectangle_gone() { ! saved_nudged && [ "$(records)" -eq "$before" ]; }
wait_until 10 "the rectangle deleted and the others kept" keyboard_rectangle_gone
stop_viewer_with_keys
log "keyboard: passed"
