#!/usr/bin/env bash
# The viewer's own editing aids, after scenario.sh (which sources this at its end, with
# the viewer stopped and the letter's container holding one filled rectangle): undo and
# redo of a creation, a move and a dialog change; Delete and the arrow keys; the toolbar;
# the export of all pages to TIFF and to PDF, and the PDF annotated; the title's mark of unsaved changes and the question
# on quitting.
#
# Uses lib.sh's helpers and the variables scenario.sh set (CONTAINER, RED, at_actual_size).

# A second rectangle, in the blank band under the letterhead (in view at 100%).
NLEFT=200 NTOP=160 NRIGHT=500 NBOTTOM=270
NMIDX=350 NMIDY=215

# Width of the red edge crossing the row at doc y = NMIDY near doc x (0: none).
edge_near() {
  local file=$1 x=$2 box
  screen_point "$x" "$NMIDY"
  box=$(check bbox "$file" $((SX - 12)) "$SY" 25 1 "$RED" 60)
  if [ "$box" = none ]; then echo 0; else echo "$box" | awk '{ print $3 }'; fi
}
edge_narrow_at() {
  local file width
  file=$(shot "$2")
  width=$(edge_near "$file" "$1")
  [ "$width" -ge 1 ] && [ "$width" -le 2 ]
}
edge_shown_at() { local file; file=$(shot "$2"); [ "$(edge_near "$file" "$1")" -ge 1 ]; }
edge_gone_at() { local file; file=$(shot "$2"); [ "$(edge_near "$file" "$1")" -eq 0 ]; }
edge_wider_at() { local file; file=$(shot "$3"); [ "$(edge_near "$file" "$1")" -ge "$2" ]; }

# The height of menu items and the menus' padding (ITEM, PAD), measured on the main
# menu and its tools submenu (one item and twelve), which are then closed.
measure_menus() {
  screen_point 700 200
  open_tools_submenu "$SX" "$SY"
  ITEM=$MENU_ITEM
  PAD=$MENU_PAD
  xdotool key Escape
  wait_until 10 "the tools submenu to close" popup_count_below 2
  xdotool key Escape
  wait_until 10 "the menus to close" popup_count_is 0
}

# tool_state <n>: sets TX TY TW TH (the tool's button on the screen) and TSTATE.
tool_state() {
  local line
  line=$(grep "^tool_$1=" "$STATE_FILE" 2>/dev/null) || return 1
  read -r TX TY TW TH TAVAILABLE TSTATE <<<"${line#*=}"
  [ -n "$TSTATE" ]
}
tool_is() { tool_state "$1" && [ "$TSTATE" = "$2" ]; }
# tool_drawn_in <colour> <shot name>: at least 20 pixels of the last tool_state's button
# in that colour (a pictogram's outline) on a new screenshot.
tool_drawn_in() {
  local file
  file=$(shot "$2")
  [ "$(check count "$file" "$TX" "$TY" "$TW" "$TH" "$1" 60)" -ge 20 ]
}

select_new_rectangle() {
  screen_point "$1" "$NTOP"
  click_at "$SX" "$SY" 1
}

saved_new_rectangle() {
  grep -ao '\[RECTANGLE\] [-0-9A-F ]*' "$CONTAINER" | grep "^\[RECTANGLE\] [0-9]* [0-9]* $((NRIGHT - NLEFT)) $((NBOTTOM - NTOP)) " | head -n 1
}

log "viewer: reopened without changes: no mark in the title"
start_viewer "$DOCUMENT"
at_actual_size
title_is_clean || fail "the title '$(window_title)' marks unsaved changes before any"

measure_menus
log "viewer: the toolbar's rectangle tool, pressed while it draws"
wait_until 10 "the toolbar in the state report" tool_state 1
[ "$TAVAILABLE" = available ] || fail "the rectangle tool is $TAVAILABLE on the toolbar"
click_at $((TX + TW / 2)) $((TY + TH / 2))
wait_until 10 "the rectangle tool pressed" tool_is 1 pressed
shot "toolbar-rectangle" >/dev/null

log "viewer: a creation, undone and redone"
screen_point "$NLEFT" "$NTOP"
x1=$SX y1=$SY
screen_point "$NRIGHT" "$NBOTTOM"
drag "$x1" "$y1" "$SX" "$SY"
wait_until 10 "the new rectangle" edge_shown_at "$NLEFT" "created"
wait_until 10 "the rectangle tool up again" tool_is 1 up
wait_until 10 "the title's mark of unsaved changes" title_is_modified
xdotool key --clearmodifiers ctrl+z
wait_until 10 "the creation undone" edge_gone_at "$NLEFT" "creation-undone"
xdotool key --clearmodifiers ctrl+shift+z
wait_until 10 "the creation redone" edge_shown_at "$NLEFT" "creation-redone"

log "viewer: a move with the mouse, undone"
select_new_rectangle "$NMIDX"
screen_point "$NMIDX" "$NTOP"
sx=$SX sy=$SY
screen_point $((NMIDX + 40)) "$NTOP"
drag "$sx" "$sy" "$SX" "$SY"
wait_until 10 "the rectangle moved 40 units right" edge_shown_at $((NLEFT + 40)) "moved"
edge_gone_at "$NLEFT" "moved-away" || fail "the moved rectangle is still drawn at its old place"
xdotool key --clearmodifiers ctrl+z
wait_until 10 "the move undone" edge_shown_at "$NLEFT" "move-undone"

log "viewer: the line dialog's change, undone"
select_new_rectangle "$NMIDX"
screen_point "$NMIDX" "$NMIDY"
click_at "$SX" "$SY" 3
wait_until 10 "the rectangle's context menu" popup_count_is 1
newest_popup_geometry
click_at $((MX + MW / 2)) $((MY + MH - PAD - ITEM / 2))
wait_until 10 "the properties submenu" popup_count_is 2
newest_popup_geometry
click_at $((MX + MW / 2)) $((MY + PAD + ITEM / 2))
wait_until 10 "the menus to close" popup_count_is 0
wait_until 10 "the line dialog" dialog_count_is 1
line=$(dialog_windows | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$line")"
file=$(shot "viewer-line-dialog")
field=$(check bbox "$file" "$X" "$Y" $((WIDTH * 3 / 4)) $((HEIGHT * 2 / 5)) FFFFFF 0)
[ "$field" != none ] || fail "no width field in the line dialog"
read -r fx fy fw fh <<<"$field"
click_at $((fx + fw / 2)) $((fy + fh / 2))
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 50 6
xdotool key Return
wait_until 10 "the line dialog to close" dialog_count_is 0
wait_until 10 "the 6-pixel edge" edge_wider_at "$NLEFT" 5 "wide"
focus_viewer
xdotool key --clearmodifiers ctrl+z
wait_until 10 "the 1-pixel edge again" edge_narrow_at "$NLEFT" "narrow-again"
xdotool key --clearmodifiers ctrl+y
wait_until 10 "the wide edge redone" edge_wider_at "$NLEFT" 5 "wide-again"
xdotool key --clearmodifiers ctrl+z
wait_until 10 "the 1-pixel edge" edge_narrow_at "$NLEFT" "narrow"

log "viewer: the arrow keys nudge the selection"
select_new_rectangle "$NMIDX"
xdotool key --clearmodifiers Right shift+Right Down
xdotool key --clearmodifiers ctrl+s
saved_moved() { saved_new_rectangle | grep -q "^\[RECTANGLE\] $((NLEFT + 11)) $((NTOP + 1)) "; }
wait_until 10 "the nudged rectangle saved at $((NLEFT + 11)),$((NTOP + 1))" saved_moved
wait_until 10 "the title without the mark after saving" title_is_clean
# Each viewer keeps its unsaved work in a recovery file of its own: <container>.recovery-<pid>.
recovery_files() { ls -d "$CONTAINER".recovery* 2>/dev/null; }
[ -z "$(recovery_files)" ] || fail "the recovery file stayed after a clean save"

log "viewer: all pages exported to one TIFF, at the letter's resolution"
EXPORTED=$(dirname "$DOCUMENT")/letter-annotated.tif
rm -f "$EXPORTED"
focus_viewer
xdotool key --clearmodifiers ctrl+shift+e
wait_until 10 "the export chooser" dialog_count_is 1
shot "export-chooser" >/dev/null
xdotool key Return
wait_until 30 "$(basename "$EXPORTED") written" dialog_count_is 0
wait_until 30 "$(basename "$EXPORTED") written" test -s "$EXPORTED"
exported_pages() { [ "$(identify "$EXPORTED" 2>/dev/null | grep -c .)" -eq 3 ]; }
wait_until 30 "three pages in $(basename "$EXPORTED")" exported_pages
resolutions=$(identify -format '%x %y\n' "$EXPORTED" | sort -u)
[ "$resolutions" = "150 150" ] || fail "the exported pages have the resolutions '$resolutions', expected 150 150"
# The first page holds the two rectangles in red: no longer a black-and-white page.
[ "$(identify -format '%[type]\n' "$EXPORTED" | head -n 1)" != Bilevel ] || fail "the first exported page lost its annotations"

log "viewer: the pages exported as PDF, opened, annotated, saved and reopened"
PDF=$(dirname "$DOCUMENT")/letter-annotated.pdf
rm -f "$PDF" "$PDF.vlm"
xdotool key --clearmodifiers ctrl+shift+e
wait_until 10 "the export chooser" dialog_count_is 1
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 "letter-annotated.pdf"
xdotool key Return
wait_until 30 "$(basename "$PDF") written" dialog_count_is 0
wait_until 30 "$(basename "$PDF") written" test -s "$PDF"
log "viewer: Delete removes the selection, undo brings it back"
select_new_rectangle $((NMIDX + 11))
xdotool key --clearmodifiers Delete
wait_until 10 "the rectangle deleted" edge_gone_at $((NLEFT + 11)) "deleted"
wait_until 10 "the recovery file of the unsaved deletion" test -s "$CONTAINER.recovery-$viewer_pid"
xdotool key --clearmodifiers ctrl+z
wait_until 10 "the deletion undone" edge_shown_at $((NLEFT + 11)) "undeleted"
xdotool key --clearmodifiers ctrl+y

log "viewer: quitting asks about the unsaved deletion; Cancel keeps the viewer open"
xdotool key --clearmodifiers ctrl+q
wait_until 10 "the question about the unsaved changes" dialog_count_is 1
shot "viewer-quit-question" >/dev/null
xdotool key Escape
wait_until 10 "the question to close" dialog_count_is 0
viewer_exited && fail "Cancel quit the viewer"
log "viewer: Close without Saving leaves the container as saved"
focus_viewer
xdotool key --clearmodifiers ctrl+q
wait_until 10 "the question about the unsaved changes" dialog_count_is 1
xdotool key alt+w
wait_until 20 "the viewer to quit" viewer_exited
wait "$viewer_pid" || fail "the viewer exited with status $?"
viewer_pid=
saved_moved || fail "discarding the deletion changed the container"
[ -z "$(recovery_files)" ] || fail "the recovery file stayed after discarding the changes"
# A blank band of the letter's first page, between the address and the subject.
PLEFT=300 PTOP=465 PRIGHT=800 PBOTTOM=525
pdf_edge_shown() {
  local file box
  file=$(shot "$1")
  screen_point "$PLEFT" $(((PTOP + PBOTTOM) / 2))
  box=$(check bbox "$file" $((SX - 12)) "$SY" 25 1 "$RED" 60)
  [ "$box" != none ]
}
start_viewer "$PDF"
at_actual_size
wait_until 10 "the toolbar in the state report" tool_state 1
click_at $((TX + TW / 2)) $((TY + TH / 2))
wait_until 10 "the rectangle tool pressed" tool_is 1 pressed
screen_point "$PLEFT" "$PTOP"
x1=$SX y1=$SY
screen_point "$PRIGHT" "$PBOTTOM"
drag "$x1" "$y1" "$SX" "$SY"
wait_until 10 "the rectangle on the PDF page" pdf_edge_shown "pdf-annotated"
xdotool key --clearmodifiers ctrl+s
pdf_saved() { grep -aq "\[RECTANGLE\] $PLEFT $PTOP " "$PDF.vlm" 2>/dev/null; }
wait_until 10 "$(basename "$PDF").vlm holding the rectangle" pdf_saved
stop_viewer_with_keys
start_viewer "$PDF"
at_actual_size
wait_until 10 "the PDF page's rectangle after reopening" pdf_edge_shown "pdf-reopened"
stop_viewer_with_keys
log "viewer: passed"
