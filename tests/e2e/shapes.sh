#!/usr/bin/env bash
# The line and the node kinds in the viewer, after scenario.sh (which sources this at its
# end, with the viewer stopped): a line dragged, a polyline clicked and ended by a right
# press, a freehand stroke, a polygon clicked, one of its nodes dragged after Edit Shape,
# then saved, reopened and checked on the screen. All on the blank foot of the letter's
# first page, with the page fitted into the view.
#
# Uses lib.sh's helpers and the variables scenario.sh set (CONTAINER). The settings draw
# lines green, polylines blue, freehand curves magenta and fill polygons in orange.

GREEN=00FF00 BLUE=0000FF MAGENTA=FF00FF ORANGE=FF8000

page_fitted() { read_state; awk -v z="$ZOOM" 'BEGIN { exit !(z > 0 && z < 1) }'; }
fit_page() {
  focus_viewer
  xdotool key --clearmodifiers f
  wait_until 10 "the page fitted into the view" page_fitted
}

# click_doc <doc x> <doc y> [button]
click_doc() { screen_point "$1" "$2"; click_at "$SX" "$SY" "${3:-1}"; }

# colour_in <png> <colour> <doc x> <doc y> <half size>: the colour shows around the point.
colour_in() {
  screen_point "$3" "$4"
  [ "$(check count "$1" $((SX - $5)) $((SY - $5)) $((2 * $5 + 1)) $((2 * $5 + 1)) "$2" 40)" -gt 0 ]
}
# colour_near <colour> <doc x> <doc y> <name>: within 3 pixels, on a new screenshot.
colour_near() { colour_in "$(shot "$4")" "$1" "$2" "$3" 3; }
colour_absent() { ! colour_in "$(shot "$4")" "$1" "$2" "$3" 2; }

# Every shape where it belongs, and the polygon no longer where its node was: one
# screenshot for all.
shapes_shown() {
  local file
  file=$(shot "$1")
  colour_in "$file" "$GREEN" 270 1280 3 && colour_in "$file" "$BLUE" 210 1385 3 &&
    colour_in "$file" "$MAGENTA" 520 1300 3 && colour_in "$file" "$ORANGE" 960 1440 3 &&
    ! colour_in "$file" "$ORANGE" 1070 1460 2
}
check_shapes() { wait_until 10 "every shape in its place ($1)" shapes_shown "$1"; }

log "shapes: the page fitted into the view"
start_viewer "$DOCUMENT"
fit_page

log "shapes: a line dragged"
choose_tool 3 600 1620
screen_point 120 1280
x1=$SX y1=$SY
screen_point 420 1280
drag "$x1" "$y1" "$SX" "$SY"
wait_until 10 "the line drawn" colour_near "$GREEN" 270 1280 "line"

log "shapes: a polyline of three clicks, ended by a right press"
choose_tool 6 600 1620
click_doc 120 1350
click_doc 300 1420
click_doc 420 1350
click_doc 480 1560 3
wait_until 10 "the polyline drawn" colour_near "$BLUE" 360 1385 "polyline"
colour_absent "$BLUE" 450 1455 "polyline-band" || fail "the rubber band stayed after the right press"

log "shapes: a freehand stroke"
choose_tool 7 600 1620
screen_point 520 1300
move_to "$SX" "$SY"
xdotool mousedown 1
for i in $(seq 1 30); do
  screen_point $((520 + i * 9)) $((1300 + (i % 10 < 5 ? i % 5 : 5 - i % 5) * 20))
  move_to "$SX" "$SY"
done
xdotool mouseup 1
wait_until 10 "the stroke drawn" colour_near "$MAGENTA" 790 1300 "freehand"

log "shapes: a polygon of three clicks, filled at the right press"
choose_tool 8 600 1620
click_doc 880 1280
click_doc 1080 1280
click_doc 1080 1480
# The right press anywhere else (a move to where the pointer is would wait for a motion
# that never comes).
click_doc 1000 1560 3
wait_until 10 "the polygon filled" colour_near "$ORANGE" 1040 1320 "polygon"

log "shapes: Edit Shape on the polygon, its third node dragged"
click_doc 1040 1320 1
click_doc 1050 1330 3
wait_until 10 "the polygon's context menu" popup_count_is 1
newest_popup_geometry
shot "polygon-menu" >/dev/null
# Edit Shape is the first item; the items and paddings are those of the main menu.
click_at $((MX + MW / 2)) $((MY + MENU_PAD + MENU_ITEM / 2))
wait_until 10 "the menus to close" popup_count_is 0
screen_point 1080 1480
x1=$SX y1=$SY
screen_point 960 1540
drag "$x1" "$y1" "$SX" "$SY"
wait_until 10 "the polygon reshaped" colour_absent "$ORANGE" 1070 1460 "node-dragged"
click_doc 300 1620 # deselects
check_shapes "edited"

log "shapes: Ctrl+S, quit, reopen"
focus_viewer
xdotool key --clearmodifiers ctrl+s
has_polygon() { grep -aq '\[POLYGON\] ' "$CONTAINER" 2>/dev/null; }
wait_until 10 "the container holding the polygon" has_polygon
for tag in LINE POLYLINE FREEHAND POLYGON; do
  record=$(grep -ao "\[$tag\] [-0-9A-F ]*" "$CONTAINER" | head -n 1)
  [ -n "$record" ] || fail "no $tag record saved"
  log "saved: $record"
done
read -r _ count _ <<<"$(grep -ao '\[POLYLINE\] [0-9]*' "$CONTAINER" | head -n 1)"
[ "$count" = 3 ] || fail "the polyline was saved with $count points, expected 3"
read -r _ count _ <<<"$(grep -ao '\[FREEHAND\] [0-9]*' "$CONTAINER" | head -n 1)"
# Every motion is a point: the press and the 30 moves, however busy the machine.
[ "$count" -ge 31 ] || fail "the freehand stroke was saved with $count points, expected the press and all 30 moves"
# The third point: the fourth field between the 0x07 bytes of the record's line.
read -r nx ny _ <<<"$(grep -a '\[POLYGON\]' "$CONTAINER" | head -n 1 | tr -d '\r' | tr '\a' '|' | awk -F'|' '{ print $4 }')"
if ! within "$nx" 960 8 || ! within "$ny" 1540 8; then fail "the dragged node was saved at $nx,$ny, expected 960,1540"; fi
stop_viewer_with_keys
start_viewer "$DOCUMENT"
fit_page
check_shapes "reopened"
stop_viewer_with_keys
log "shapes: passed"
