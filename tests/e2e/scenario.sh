#!/usr/bin/env bash
# The viewer as a person uses it, under an X server (scripts/e2e runs this under Xvfb):
# main menu, rectangle tool, drawing, the rectangle's context menu, the line dialog,
# saving, and the annotation shown again after reopening.
#
# Environment: VIEWER, SHOTCHECK, E2E_OUT, DOCUMENT (a copy of the sample letter that
# may be annotated), VELLUM_SYSTEM_DIR (settings that draw rectangles in red).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
STATE_FILE=$E2E_OUT/viewer-state
export VELLUM_VIEWER_STATE=$STATE_FILE
# shellcheck source=tests/e2e/lib.sh
. "$here/lib.sh"
trap kill_viewer EXIT

RED=FF0000
CONTAINER=$DOCUMENT.vlm
rm -f "$CONTAINER"

# The rectangle, in document units: a blank part of the letter's first page.
LEFT=600 TOP=300 RIGHT=900 BOTTOM=440
MIDX=750 MIDY=370

at_actual_size() {
  focus_viewer
  xdotool key --clearmodifiers ctrl+0
  wait_until 10 "zoom 100%" state_has "zoom=1.000000"
}

# Width in pixels of the rectangle's left edge (red), measured across it at MIDY.
left_edge_width() {
  local file=$1 box
  screen_point "$LEFT" "$MIDY"
  box=$(check bbox "$file" $((SX - 12)) "$SY" 25 1 "$RED" 60)
  if [ "$box" = none ]; then echo 0; else echo "$box" | awk '{ print $3 }'; fi
}

edge_at_least() {
  local file
  file=$(shot "$2")
  [ "$(left_edge_width "$file")" -ge "$1" ]
}

log "starting the viewer on $(basename "$DOCUMENT")"
start_viewer "$DOCUMENT"
at_actual_size

file=$(shot "page-at-100")
screen_point "$LEFT" "$TOP"
x1=$SX y1=$SY
screen_point "$RIGHT" "$BOTTOM"
x2=$SX y2=$SY
[ "$(check count "$file" $((x1 - 20)) $((y1 - 20)) $((x2 - x1 + 40)) $((y2 - y1 + 40)) FFFFFF 8)" -eq \
  $(((x2 - x1 + 40) * (y2 - y1 + 40))) ] || fail "the page is not blank where the rectangle will go"

log "right click on empty space: the main menu"
screen_point "$MIDX" "$MIDY"
before=$(shot "before-main-menu")
click_at "$SX" "$SY" 3
wait_until 10 "the main menu" popup_count_is 1
newest_popup_geometry
main_height=$MH
after=$(shot "main-menu")
if ! within "$MX" "$SX" 4 || ! within "$MY" "$SY" 4; then
  fail "the main menu opened at $MX,$MY, not at the click $SX,$SY"
fi
[ "$(check differ "$before" "$after" "$MX" "$MY" "$MW" "$MH")" -gt $((MW * MH / 10)) ] ||
  fail "the main menu is not drawn on the screen"

log "New ... then Rectangle"
click_at $((MX + MW / 2)) $((MY + MH / 2))
wait_until 10 "the tools submenu" popup_count_is 2
newest_popup_geometry
# Both menus have the same paddings and item heights: one item in the main menu, twelve
# tools in the submenu.
item=$(((MH - main_height) / 11))
pad=$(((main_height - item) / 2))
[ "$item" -gt 8 ] || fail "menu items measured $item pixels high"
shot "tools-submenu" >/dev/null
click_at $((MX + MW / 2)) $((MY + pad + item / 2))
wait_until 10 "the menus to close" popup_count_is 0

log "dragging the rectangle"
drag "$x1" "$y1" "$x2" "$y2"
wait_until 10 "the rectangle drawn with a 1-pixel pen" edge_at_least 1 "rectangle-drawn"
file=$(shot "rectangle")
width=$(left_edge_width "$file")
[ "$width" -le 2 ] || fail "the new rectangle's edge is $width pixels wide, expected 1"
top_red=$(check count "$file" $((x1 + 20)) $((y1 - 2)) $((x2 - x1 - 40)) 5 "$RED" 60)
[ "$top_red" -ge $((x2 - x1 - 40)) ] || fail "the rectangle's top edge is not drawn ($top_red red pixels)"

log "selecting it, right click on it: its context menu"
screen_point "$MIDX" "$TOP"
click_at "$SX" "$SY" 1
screen_point "$MIDX" "$MIDY"
click_at "$SX" "$SY" 3
wait_until 10 "the rectangle's context menu" popup_count_is 1
newest_popup_geometry
shot "context-menu" >/dev/null
# The properties submenu is the last item.
click_at $((MX + MW / 2)) $((MY + MH - pad - item / 2))
wait_until 10 "the properties submenu" popup_count_is 2
newest_popup_geometry
shot "properties-submenu" >/dev/null

log "Line ...: the line dialog"
click_at $((MX + MW / 2)) $((MY + pad + item / 2))
wait_until 10 "the menus to close" popup_count_is 0
dialog_found() { dialog=$(xdotool search --onlyvisible --name '^Line$' 2>/dev/null | head -n 1); [ -n "$dialog" ]; }
wait_until 10 "the line dialog" dialog_found
eval "$(xdotool getwindowgeometry --shell "$dialog")"
file=$(shot "line-dialog")
# The width field is the only white box in the dialog's top left (the style list
# below it may be drawn white as well).
field=$(check bbox "$file" "$X" "$Y" $((WIDTH * 3 / 4)) $((HEIGHT * 2 / 5)) FFFFFF 0)
[ "$field" != none ] || fail "no width field in the line dialog"
read -r fx fy fw fh <<<"$field"
if [ "$fw" -lt 20 ] || [ "$fh" -lt 8 ]; then fail "the width field measured $fw by $fh pixels"; fi
click_at $((fx + fw / 2)) $((fy + fh / 2))
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 50 5
shot "line-width-5" >/dev/null
xdotool key Return
dialog_gone() { ! xdotool search --onlyvisible --name '^Line$' >/dev/null 2>&1; }
wait_until 10 "the line dialog to close" dialog_gone

log "the rectangle repainted with the wider pen"
wait_until 10 "a 5-pixel edge" edge_at_least 4 "wider-pen"

log "Ctrl+S writes the container"
focus_viewer
xdotool key --clearmodifiers ctrl+s
has_rectangle() { grep -aq '\[RECTANGLE\] ' "$CONTAINER" 2>/dev/null; }
wait_until 10 "$(basename "$CONTAINER") holding the rectangle" has_rectangle
record=$(grep -ao '\[RECTANGLE\] [-0-9A-F ]*' "$CONTAINER" | head -n 1)
log "saved: $record"
read -r _ left top rwidth _ pen _ <<<"$record"
[ "$pen" = 5 ] || fail "the saved rectangle has pen width $pen, expected 5"
if ! within "$left" "$LEFT" 3 || ! within "$top" "$TOP" 3; then
  fail "the saved rectangle is at $left,$top, expected $LEFT,$TOP"
fi
within "$rwidth" $((RIGHT - LEFT)) 3 || fail "the saved rectangle is $rwidth wide, expected $((RIGHT - LEFT))"

log "quitting and reopening: the rectangle is shown again"
stop_viewer_with_keys
start_viewer "$DOCUMENT"
at_actual_size
wait_until 10 "the saved rectangle after reopening" edge_at_least 4 "reopened"

log "Page Down and Page Up: the rectangle belongs to the first page"
xdotool key --clearmodifiers Next
wait_until 10 "page 2" state_has "page=2"
file=$(shot "page-2")
[ "$(left_edge_width "$file")" -eq 0 ] || fail "the first page's rectangle is shown on page 2"
xdotool key --clearmodifiers Prior
wait_until 10 "page 1" state_has "page=1"
at_actual_size
wait_until 10 "the rectangle back on page 1" edge_at_least 4 "page-1-again"

log "zoom to fit and in"
xdotool key --clearmodifiers f
fitted() { read_state; awk -v z="$ZOOM" 'BEGIN { exit !(z > 0 && z < 1) }'; }
wait_until 10 "the page fitted into the view" fitted
xdotool key --clearmodifiers ctrl+plus
zoomed_in() { read_state; awk -v z="$ZOOM" -v before="$1" 'BEGIN { exit !(z > before) }'; }
before=$ZOOM
wait_until 10 "a larger zoom" zoomed_in "$before"

log "Fill ... with the keyboard: an opaque fill"
at_actual_size
screen_point "$MIDX" "$TOP"
click_at "$SX" "$SY" 1
screen_point "$MIDX" "$MIDY"
click_at "$SX" "$SY" 3
wait_until 10 "the rectangle's context menu" popup_count_is 1
newest_popup_geometry
click_at $((MX + MW / 2)) $((MY + MH - pad - item / 2))
wait_until 10 "the properties submenu" popup_count_is 2
newest_popup_geometry
click_at $((MX + MW / 2)) $((MY + pad + item + item / 2))
wait_until 10 "the menus to close" popup_count_is 0
fill_found() { xdotool search --onlyvisible --name '^Fill$' >/dev/null 2>&1; }
wait_until 10 "the fill dialog" fill_found
shot "fill-dialog" >/dev/null
# Tab goes from OK past Cancel to the mode list; Down chooses "Opaque"; Enter is OK.
xdotool key --clearmodifiers Tab Tab Down
xdotool key Return
fill_gone() { ! fill_found; }
wait_until 10 "the fill dialog to close" fill_gone
filled() {
  local file
  file=$(shot "filled")
  screen_point "$MIDX" "$MIDY"
  [ "$(check count "$file" $((SX - 20)) $((SY - 20)) 40 40 "$RED" 60)" -eq 1600 ]
}
wait_until 10 "the rectangle filled in red" filled

log "Foreground Color ...: the colour chooser, blue chosen by a double click"
screen_point "$MIDX" "$MIDY"
click_at "$SX" "$SY" 3
wait_until 10 "the rectangle's context menu" popup_count_is 1
newest_popup_geometry
click_at $((MX + MW / 2)) $((MY + MH - pad - item / 2))
wait_until 10 "the properties submenu" popup_count_is 2
newest_popup_geometry
click_at $((MX + MW / 2)) $((MY + pad + 2 * item + item / 2))
wait_until 10 "the menus to close" popup_count_is 0
wait_until 10 "the colour chooser" dialog_count_is 1
double_click_swatch "$(dialog_windows | head -n 1)" 0000FF "colour-chooser"
wait_until 10 "the colour chooser to close" dialog_count_is 0
blue_edge() {
  local file box
  file=$(shot "blue")
  screen_point "$LEFT" "$MIDY"
  box=$(check bbox "$file" $((SX - 12)) "$SY" 12 1 0000FF 60)
  [ "$box" != none ]
}
wait_until 10 "the rectangle's edge in blue" blue_edge
stop_viewer_saving
record=$(grep -ao '\[RECTANGLE\] [-0-9A-F ]*' "$CONTAINER" | head -n 1)
log "saved when the viewer quit: $record"
read -r _ _ _ _ _ pen _ mode _ fore _ <<<"$record"
if [ "$pen" != 5 ] || [ "$mode" != 2 ] || [ "$fore" != FF0000 ]; then
  fail "the rectangle saved on quit has pen $pen, fill mode $mode, colour $fore; expected 5, 2, FF0000 (blue)"
fi
. "$here/viewer.sh"
. "$here/pdfbridge.sh"
. "$here/shapes.sh"
. "$here/text.sh"
. "$here/pictures.sh"
. "$here/drop.sh"
. "$here/conflict.sh"
. "$here/keyboard.sh"
. "$here/clipboard.sh"
. "$here/groups.sh"
. "$here/drawing.sh"
. "$here/fitting.sh"
. "$here/sidebar.sh"
. "$here/rotation.sh"
. "$here/theme.sh"
. "$here/opening.sh"
. "$here/languages.sh"
. "$here/preferences.sh"
log "passed"
