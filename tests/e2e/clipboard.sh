#!/usr/bin/env bash
# Copy, paste, duplicate and cut, after keyboard.sh (scenario.sh sources this at its end,
# with the viewer stopped): a rectangle drawn and copied is on the desktop's clipboard as
# records and as a picture that another program (clipboard) reads; Ctrl+V puts a copy
# under the pointer, Ctrl+D one beside it, Ctrl+X takes that away; on page 2 Ctrl+V
# pastes it there and Ctrl+Z undoes that paste as one step.
#
# Uses lib.sh's helpers and what scenario.sh set: CONTAINER, RED, at_actual_size.

# Blank parts of the letter's first page, clear of the annotations made before.
CLIP_L=600 CLIP_T=40 CLIP_R=680 CLIP_B=90
PASTE_X=700 PASTE_Y=100

copies_at() { tr -d '\r' <"$CONTAINER" 2>/dev/null | grep -ac "\[RECTANGLE\] $1 $2 $CLIP_REST\$" || true; }
saved_copies_are() {
  focus_viewer
  xdotool key --clearmodifiers ctrl+s
  [ "$(copies_at "$1" "$2")" -eq "$3" ]
}

log "clipboard: a rectangle drawn and copied"
start_viewer "$DOCUMENT"
at_actual_size
choose_tool 1 "$CLIP_L" "$CLIP_T" deselect
screen_point "$CLIP_L" "$CLIP_T"
x1=$SX y1=$SY
screen_point "$CLIP_R" "$CLIP_B"
drag "$x1" "$y1" "$SX" "$SY"
xdotool key --clearmodifiers ctrl+s
# The saved record of the drawn rectangle (its corner within 3 units of where the drag began).
clip_record() {
  tr -d '\r' <"$CONTAINER" 2>/dev/null | grep -ao '\[RECTANGLE\] .*' |
    awk -v l="$CLIP_L" -v t="$CLIP_T" '{ dl = $2 - l; dt = $3 - t } dl * dl <= 9 && dt * dt <= 9 { r = $0 } END { print r }'
}
drawn() { [ -n "$(clip_record)" ]; }
wait_until 10 "the rectangle to copy saved" drawn
read -r _ cl ct CLIP_REST <<<"$(clip_record)"
log "clipboard: copying [RECTANGLE] $cl $ct $CLIP_REST"
screen_point $(((CLIP_L + CLIP_R) / 2)) "$ct"
click_at "$SX" "$SY" 1
xdotool key --clearmodifiers ctrl+c
offered() { "$CLIPBOARD" targets >"$E2E_OUT/clipboard-targets" 2>/dev/null && grep -qx 'image/png' "$E2E_OUT/clipboard-targets"; }
wait_until 10 "the copy on the clipboard" offered
grep -qx 'application/x-vellum-records' "$E2E_OUT/clipboard-targets" || fail "no records on the clipboard"
grep -qx 'image/svg+xml' "$E2E_OUT/clipboard-targets" || fail "no SVG on the clipboard"
"$CLIPBOARD" get image/png "$E2E_OUT/clipboard.png" || fail "the clipboard's PNG could not be read"
read -r _ cw ch _ <<<"$CLIP_REST"
edge=$(check count "$E2E_OUT/clipboard.png" 0 0 4000 4000 "$RED" 60)
[ "$edge" -ge $((2 * (cw + ch) - 8)) ] || fail "the clipboard's picture shows $edge red pixels, not the rectangle's edge"
[ "$(check count "$E2E_OUT/clipboard.png" 0 0 4000 4000 000000 60)" -eq 0 ] || fail "the clipboard's picture shows the page"

log "clipboard: Ctrl+V under the pointer, Ctrl+D beside it"
screen_point "$PASTE_X" "$PASTE_Y"
move_to "$SX" "$SY"
xdotool key --clearmodifiers ctrl+v
wait_until 10 "the copy saved under the pointer" saved_copies_are "$PASTE_X" "$PASTE_Y" 1
[ "$(copies_at "$cl" "$ct")" -eq 1 ] || fail "the copied rectangle did not stay where it was"
shot "pasted" >/dev/null
xdotool key --clearmodifiers ctrl+d
wait_until 10 "the duplicate saved 10 pixels on" saved_copies_are $((PASTE_X + 10)) $((PASTE_Y + 10)) 1

log "clipboard: Ctrl+X takes the duplicate away"
xdotool key --clearmodifiers ctrl+x
wait_until 10 "the duplicate gone" saved_copies_are $((PASTE_X + 10)) $((PASTE_Y + 10)) 0
[ "$(copies_at "$PASTE_X" "$PASTE_Y")" -eq 1 ] || fail "the cut took another rectangle"

log "clipboard: pasted on page 2, then undone in one step"
xdotool key --clearmodifiers Next
wait_until 10 "page 2" state_has "page=2"
at_actual_size
screen_point "$PASTE_X" "$PASTE_Y"
move_to "$SX" "$SY"
xdotool key --clearmodifiers ctrl+v
wait_until 10 "the cut rectangle pasted on page 2" saved_copies_are $((PASTE_X)) $((PASTE_Y)) 2
xdotool key --clearmodifiers ctrl+z
wait_until 10 "the paste on page 2 undone" saved_copies_are "$PASTE_X" "$PASTE_Y" 1
stop_viewer_with_keys
log "clipboard: passed"
