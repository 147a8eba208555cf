#!/usr/bin/env bash
# Drawing as peers do, after groups.sh (scenario.sh sources this at its end, with the
# viewer stopped), on the letter's blank third page: with tools kept after drawing,
# a rectangle dragged with Shift is a square and the next drag draws another rectangle
# without choosing the tool again; Escape ends the tool, so that a click selects; a line
# dragged with Shift is level.
#
# Uses lib.sh's helpers and what scenario.sh set: CONTAINER, at_actual_size; the
# viewer's own settings file, which scripts/e2e wrote with tools ending with each
# annotation for the steps before this one.

VIEWER_SETTINGS=$XDG_CONFIG_HOME/vellum-viewer/viewer.ini

# record_near <TAG> <x> <y>: the last saved record of that kind whose first two numbers
# are within 3 of (x, y).
record_near() {
  tr -d '\r' <"$CONTAINER" 2>/dev/null | grep -ao "\\[$1\\] .*" |
    awk -v x="$2" -v y="$3" '{ dx = $2 - x; dy = $3 - y } dx * dx <= 9 && dy * dy <= 9 { r = $0 } END { print r }'
}
saved_near() { focus_viewer; xdotool key --clearmodifiers ctrl+s; [ -n "$(record_near "$@")" ]; }
gone_near() { focus_viewer; xdotool key --clearmodifiers ctrl+s; [ -z "$(record_near "$@")" ]; }
# drag_doc <doc x1> <doc y1> <doc x2> <doc y2> [shift]: a drag between document points.
drag_doc() {
  local x1 y1
  screen_point "$1" "$2"
  x1=$SX y1=$SY
  screen_point "$3" "$4"
  if [ "${5:-}" = shift ]; then xdotool keydown shift; fi
  drag "$x1" "$y1" "$SX" "$SY"
  if [ "${5:-}" = shift ]; then xdotool keyup shift; fi
}

log "drawing: a tool kept after drawing; Shift draws a square"
printf '[Tools]\nSticky=true\n' >"$VIEWER_SETTINGS"
start_viewer "$DOCUMENT"
xdotool key --clearmodifiers End
wait_until 10 "page 3" state_has "page=3"
at_actual_size
choose_tool 1 400 400 deselect
drag_doc 100 100 180 130 shift
wait_until 10 "the square saved" saved_near RECTANGLE 100 100
read -r _ _ _ sw sh _ <<<"$(record_near RECTANGLE 100 100)"
{ [ "$sw" = "$sh" ] && within "$sw" 80 2; } || fail "Shift drew a rectangle of $sw by $sh, not a square of 80"
drag_doc 300 100 360 140
wait_until 10 "a second rectangle from the kept tool" saved_near RECTANGLE 300 100
read -r _ _ _ sw sh _ <<<"$(record_near RECTANGLE 300 100)"
{ within "$sw" 60 2 && within "$sh" 40 2; } || fail "without Shift the rectangle is $sw by $sh, expected 60 by 40"

log "drawing: Escape ends the tool; a click then selects, Delete removes"
xdotool key Escape
screen_point 330 100
click_at "$SX" "$SY" 1
xdotool key Delete
wait_until 10 "the second rectangle deleted" gone_near RECTANGLE 300 100

log "drawing: a line dragged with Shift is level"
choose_tool 3 400 400 deselect
drag_doc 100 300 300 330 shift
xdotool key Escape
wait_until 10 "the line saved" saved_near LINE 100 300
read -r _ lx1 ly1 lx2 ly2 _ <<<"$(record_near LINE 100 300)"
[ "$ly1" = "$ly2" ] || fail "Shift drew the line from $lx1,$ly1 to $lx2,$ly2, not level"
stop_viewer_with_keys
printf '[Tools]\nSticky=false\n' >"$VIEWER_SETTINGS"
log "drawing: passed"
