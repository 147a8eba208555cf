#!/usr/bin/env bash
# Several annotations at once, after clipboard.sh (scenario.sh sources this at its end,
# with the viewer stopped): the copied rectangle and its pasted copy selected by a click
# and a Shift+click, moved with an arrow and undone in one step; caught in a band dragged
# over empty page and dragged together; Ctrl+A and Delete empty the page, and one Ctrl+Z
# brings everything back.
#
# Uses lib.sh's helpers and what clipboard.sh set: copies_at, saved_copies_are, cl, ct,
# CLIP_R, PASTE_X, PASTE_Y.

# Records saved, 0 when no page kept any and the container is gone.
saved_records() { tr -d '\r' <"$CONTAINER" 2>/dev/null | grep -ac '^[0-9]* \[[A-Z]*\]' || true; }

log "groups: a click and a Shift+click select two; an arrow moves both, Ctrl+Z both back"
start_viewer "$DOCUMENT"
at_actual_size
everything=$(saved_records)
screen_point $(((cl + CLIP_R) / 2)) "$ct"
click_at "$SX" "$SY" 1
screen_point $((PASTE_X + 40)) "$PASTE_Y"
move_to "$SX" "$SY"
xdotool keydown shift click 1 keyup shift
xdotool key Right
wait_until 10 "the copy moved with the original" saved_copies_are $((PASTE_X + 1)) "$PASTE_Y" 1
[ "$(copies_at $((cl + 1)) "$ct")" -eq 1 ] || fail "the original did not move with its copy"
xdotool key --clearmodifiers ctrl+z
wait_until 10 "both back in one undo" saved_copies_are "$PASTE_X" "$PASTE_Y" 1
[ "$(copies_at "$cl" "$ct")" -eq 1 ] || fail "one undo did not bring the original back"

log "groups: a band over empty page catches both; a drag moves them together"
screen_point 590 30
x1=$SX y1=$SY
screen_point $((PASTE_X + 100)) $((PASTE_Y + 70))
drag "$x1" "$y1" "$SX" "$SY"
shot "band" >/dev/null
screen_point $((PASTE_X + 40)) "$PASTE_Y"
drag "$SX" "$SY" $((SX + 20)) $((SY + 20))
wait_until 10 "the copy dragged 20 units" saved_copies_are $((PASTE_X + 20)) $((PASTE_Y + 20)) 1
[ "$(copies_at $((cl + 20)) $((ct + 20)))" -eq 1 ] || fail "the band's other rectangle did not move with the drag"

log "groups: Ctrl+A and Delete empty the page; one Ctrl+Z brings all back"
xdotool key --clearmodifiers ctrl+a
xdotool key Delete
emptied() { focus_viewer; xdotool key --clearmodifiers ctrl+s; [ "$(copies_at $((cl + 20)) $((ct + 20)))" -eq 0 ] && [ "$(saved_records)" -lt "$everything" ]; }
wait_until 10 "the page's annotations deleted" emptied
grep -aq '\[RECTANGLE\] 600 300 ' "$CONTAINER" 2>/dev/null && fail "Ctrl+A left the first rectangle out"
xdotool key --clearmodifiers ctrl+z
all_back() { focus_viewer; xdotool key --clearmodifiers ctrl+s; [ "$(saved_records)" -eq "$everything" ]; }
wait_until 10 "every annotation back" all_back
stop_viewer_with_keys
log "groups: passed"
