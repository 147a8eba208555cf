#!/usr/bin/env bash
# Saving over another program's change, after drop.sh (scenario.sh sources this at its
# end, with the viewer stopped): a rectangle drawn and not saved, then `vellum add` puts an
# ellipse on the same page; Ctrl+S asks instead of saving over it. Keep Mine saves the
# viewer's page without the ellipse; after another rectangle and another add, Take Theirs
# keeps the container as the other program left it.
#
# Uses lib.sh's helpers and what scenario.sh set: CONTAINER, at_actual_size; VELLUM_CLI.

# Blank parts of the first page, in view at 100%, and the other program's ellipses.
MINE_L=100 MINE_T=560 MINE_R=180 MINE_B=620
LATER_L=100 LATER_T=640 LATER_R=180 LATER_B=700
THEIRS_ONE="ellipse 20 20 30 30" THEIRS_TWO="ellipse 60 20 30 30"

# The kind and its values are words of their own.
# shellcheck disable=SC2086
other_program_adds() { "${VELLUM_CLI:?}" add "$CONTAINER" -p 1 $1 >>"$E2E_OUT/viewer.log" 2>&1 || fail "vellum add failed"; }
container_has() { grep -aq "$1" "$CONTAINER" 2>/dev/null; }

# draw_rectangle <doc left> <top> <right> <bottom>: with the rectangle tool, not saved.
draw_rectangle() {
  choose_tool 1 1000 250 deselect
  screen_point "$1" "$2"
  local x1=$SX y1=$SY
  screen_point "$3" "$4"
  drag "$x1" "$y1" "$SX" "$SY"
  wait_until 10 "the unsaved mark in the title" title_is_modified
}

# conflict_answer <key>: Ctrl+S, the question about the other program's change, the answer.
conflict_answer() {
  focus_viewer
  xdotool key --clearmodifiers ctrl+s
  wait_until 10 "the question about the other program's change" dialog_count_is 1
  shot "conflict-question" >/dev/null
  xdotool key --clearmodifiers "$1"
  wait_until 10 "the question to close" dialog_count_is 0
}

log "conflict: a rectangle drawn, then another program adds to the page"
start_viewer "$DOCUMENT"
at_actual_size
draw_rectangle "$MINE_L" "$MINE_T" "$MINE_R" "$MINE_B"
other_program_adds "$THEIRS_ONE"

log "conflict: Ctrl+S asks; Keep Mine saves the viewer's page"
conflict_answer alt+k
wait_until 10 "the title without the unsaved mark" title_is_clean
container_has "\[RECTANGLE\] $MINE_L $MINE_T " || fail "the viewer's rectangle was not saved"
! container_has "\[ELLIPSE\] 20 20 30 30" || fail "Keep Mine kept the other program's ellipse"

log "conflict: another rectangle and another add, then Take Theirs"
draw_rectangle "$LATER_L" "$LATER_T" "$LATER_R" "$LATER_B"
other_program_adds "$THEIRS_TWO"
conflict_answer alt+t
wait_until 10 "the title without the unsaved mark" title_is_clean
container_has "\[ELLIPSE\] 60 20 30 30" || fail "Take Theirs lost the other program's ellipse"
container_has "\[RECTANGLE\] $MINE_L $MINE_T " || fail "Take Theirs changed the rectangle saved before"
! container_has "\[RECTANGLE\] $LATER_L $LATER_T " || fail "Take Theirs saved the viewer's later rectangle"
stop_viewer_with_keys
log "conflict: passed"
