#!/usr/bin/env bash
# Notes and labels in the viewer, after scenario.sh (which sources this at its end, with
# the viewer stopped): a note made with its tool, two lines typed into the text dialog
# that opens at once and seen wrapped on the page, folded to its icon and opened again; a
# label whose dialog at once is cancelled (the label stays), its text then given from its
# context menu; both saved, and shown again after reopening.
#
# Uses lib.sh's helpers and what scenario.sh set: CONTAINER, at_actual_size, and the menus'
# item height and padding (item, pad). The menus are walked with the keyboard, which
# passes over their separators.

# The note in the blank band under the address and the first rectangle, above the subject
# line; the label right
# of the address (both in view at 100%).
NOTE_L=400 NOTE_T=444 NOTE_R=700 NOTE_B=533
LABEL_L=380 LABEL_T=320 LABEL_R=580 LABEL_B=360
YELLOW=FFFF00          # the note colour
LABEL_COLOUR=FF0080    # the label colour (8000FF in the settings' blue-green-red)

# context_keys <doc x> <doc y> <keys...>: the annotation's context menu there, walked
# with the keys given.
context_keys() {
  screen_point "$1" "$2"
  shift 2
  click_at "$SX" "$SY" 3
  wait_until 10 "the context menu" popup_count_is 1
  xdotool key --delay 80 "$@"
  wait_until 10 "the menus to close" popup_count_is 0
}

text_dialog_shown() { xdotool search --onlyvisible --name '^Text$' >/dev/null 2>&1; }
text_dialog_gone() { ! text_dialog_shown; }

# type_into_text_dialog <line> [<line>...]: replaces the field's text with the lines
# (Enter between them breaks the line), then OK (Ctrl+Tab leaves the field for OK).
type_into_text_dialog() {
  wait_until 10 "the text dialog" text_dialog_shown
  local dialog
  dialog=$(xdotool search --onlyvisible --name '^Text$' | head -n 1)
  eval "$(xdotool getwindowgeometry --shell "$dialog")"
  click_at $((X + WIDTH / 3)) $((Y + HEIGHT / 3)) # into the text field
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 20 "$1"
  shift
  local line
  for line in "$@"; do
    xdotool key Return
    xdotool type --delay 20 "$line"
  done
  shot "text-typed" >/dev/null
  xdotool key --clearmodifiers ctrl+Tab
  xdotool key Return
  wait_until 10 "the text dialog to close" text_dialog_gone
}

# cancel_text_dialog: Escape in the text dialog, which leaves the text as it was.
cancel_text_dialog() {
  wait_until 10 "the text dialog" text_dialog_shown
  local dialog
  dialog=$(xdotool search --onlyvisible --name '^Text$' | head -n 1)
  eval "$(xdotool getwindowgeometry --shell "$dialog")"
  click_at $((X + WIDTH / 3)) $((Y + HEIGHT / 3)) # the dialog has the keyboard
  xdotool key Escape
  wait_until 10 "the text dialog to close" text_dialog_gone
}

note_open() {
  local file
  file=$(shot "$1")
  [ "$(count_in $((NOTE_L + 2)) $((NOTE_T + 2)) $((NOTE_R - 8)) $((NOTE_B - 8)) "$YELLOW" "$file")" -gt 15000 ]
}
# The text's ink spans more than two lines of the 16-pixel font: it wrapped.
note_text_wrapped() {
  local file box
  file=$(shot "note-text")
  screen_point $((NOTE_L + 10)) $((NOTE_T + 10))
  box=$(check bbox "$file" "$SX" "$SY" $((NOTE_R - NOTE_L - 25)) $((NOTE_B - NOTE_T - 25)) 000000 80)
  [ "$box" != none ] && [ "$(echo "$box" | awk '{ print $4 }')" -ge 40 ]
}
note_folded() {
  local file
  file=$(shot "note-iconic")
  [ "$(count_in $((NOTE_L + 45)) $((NOTE_T + 2)) $((NOTE_R - 8)) $((NOTE_B - 8)) "$YELLOW" "$file")" -eq 0 ] &&
    [ "$(count_in "$NOTE_L" "$NOTE_T" $((NOTE_L + 40)) $((NOTE_T + 40)) C0C0C0 "$file")" -gt 400 ]
}
label_shown() {
  local file
  file=$(shot "$1")
  [ "$(count_in $((LABEL_L + 2)) $((LABEL_T + 2)) $((LABEL_R - 2)) $((LABEL_B - 2)) "$LABEL_COLOUR" "$file")" -gt 2000 ] &&
    [ "$(count_in $((LABEL_L + 3)) $((LABEL_T + 3)) $((LABEL_R - 3)) $((LABEL_B - 3)) 000000 "$file")" -gt 20 ]
}

log "text: a note from its tool"
start_viewer "$DOCUMENT"
at_actual_size
file=$(shot "text-blank")
[ "$(count_in "$NOTE_L" "$NOTE_T" $((NOTE_R + 6)) $((NOTE_B + 6)) FFFFFF "$file")" -eq \
  $(((NOTE_R + 6 - NOTE_L) * (NOTE_B + 6 - NOTE_T))) ] || fail "the page is not blank where the note will go"
choose_tool 11 800 600 deselect
screen_point "$NOTE_L" "$NOTE_T"
x1=$SX y1=$SY
screen_point "$NOTE_R" "$NOTE_B"
drag "$x1" "$y1" "$SX" "$SY"

log "text: two lines typed into the text dialog that opens at once, wrapped on the page"
type_into_text_dialog "Checked against the delivery note of 6 March and the invoice" "Paid"
wait_until 10 "the yellow note" note_open "note-drawn"
wait_until 10 "the note's text wrapped over three lines" note_text_wrapped

log "text: folded to its icon and opened again"
screen_point $((NOTE_L + 50)) $((NOTE_T + 50))
click_at "$SX" "$SY" 1
context_keys $((NOTE_L + 50)) $((NOTE_T + 50)) Down Down Down Down Down Return   # View Iconic
wait_until 10 "the note's icon alone" note_folded
context_keys $((NOTE_L + 20)) $((NOTE_T + 20)) Down Return                      # Open Note
wait_until 10 "the note open again" note_open "note-reopened"
wait_until 10 "its text shown again" note_text_wrapped

log "text: a label from its tool"
choose_tool 10 800 600 deselect
screen_point "$LABEL_L" "$LABEL_T"
x1=$SX y1=$SY
screen_point "$LABEL_R" "$LABEL_B"
drag "$x1" "$y1" "$SX" "$SY"
label_has_colour() {
  local file
  file=$(shot "label-drawn")
  [ "$(count_in $((LABEL_L + 2)) $((LABEL_T + 2)) $((LABEL_R - 2)) $((LABEL_B - 2)) "$LABEL_COLOUR" "$file")" -gt 2000 ]
}
cancel_text_dialog
wait_until 10 "the label kept with its default text" label_has_colour
screen_point $((LABEL_L + 20)) $((LABEL_T + 20))
click_at "$SX" "$SY" 1
# Delete, Bring To Front, Send To Back, Label Properties: then its first item, Text ...
context_keys $((LABEL_L + 20)) $((LABEL_T + 20)) Down Down Down Down Right Return
type_into_text_dialog "Filed"
wait_until 10 "the label's text" label_shown "label-text"

log "text: saved, quit and reopened"
focus_viewer
xdotool key --clearmodifiers ctrl+s
saved_text_kinds() {
  grep -aq "\[NOTES\] 0 [0-9]* [0-9]* .*Checked against the delivery note of 6 March and the invoice$(printf '\001')Paid" "$CONTAINER" 2>/dev/null &&
    grep -aq "\[LABEL\] 0 [0-9]* [0-9]* .*$(printf '\007')Filed$(printf '\r')*\$" "$CONTAINER" 2>/dev/null
}
wait_until 10 "the note and the label in $(basename "$CONTAINER")" saved_text_kinds
stop_viewer_with_keys
start_viewer "$DOCUMENT"
at_actual_size
wait_until 10 "the note after reopening" note_open "note-after-reopening"
wait_until 10 "its wrapped text" note_text_wrapped
wait_until 10 "the label after reopening" label_shown "label-after-reopening"
stop_viewer_with_keys
log "text: passed"
