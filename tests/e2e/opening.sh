#!/usr/bin/env bash
# A picture opened with File > Open into a viewer started without one, after theme.sh
# (scenario.sh sources this at its end, with the viewer stopped): the tools, greyed
# until then, are drawn available at once, without the pointer passing over them.
#
# Uses lib.sh's helpers and viewer.sh's tool_state.

log "opening: File > Open draws the toolbar's tools available"
rm -f "$STATE_FILE"
"$VIEWER" >>"$E2E_OUT/viewer.log" 2>&1 &
viewer_pid=$!
wait_until 30 "the viewer's window" viewer_window_found
focus_viewer
xdotool key --clearmodifiers alt+f
wait_until 10 "the File menu" popup_count_is 1
xdotool key o
wait_until 10 "the open-file chooser" dialog_count_is 1
chooser=$(dialog_windows | head -n 1)
timeout 10 xdotool windowfocus --sync "$chooser" 2>/dev/null || xdotool windowfocus "$chooser"
xdotool key --clearmodifiers ctrl+l
xdotool type --delay 10 "$DOCUMENT"
xdotool key Return
wait_until 10 "the chooser to close" dialog_count_is 0
wait_until 10 "the toolbar in the state report" tool_state 1
[ "$TAVAILABLE" = available ] || fail "the rectangle tool is $TAVAILABLE on the toolbar after the open"
# The pointer away from the toolbar, so that no hover redraws it.
eval "$(xdotool getwindowgeometry --shell "$viewer_window")"
move_to $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
# Adwaita's text colour is 2e3436; a greyed tool's outline is drawn faint instead.
wait_until 10 "the rectangle tool's outline drawn in full ink" tool_drawn_in 2E3436 "toolbar-after-open"
stop_viewer_with_keys
log "opening: passed"
