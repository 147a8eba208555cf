#!/usr/bin/env bash
# Fitting and going to a page, after drawing.sh (scenario.sh sources this at its end,
# with the viewer stopped): W fits the page's width (no margin beside it, where fitting
# the whole portrait page leaves one), the fit is kept when the window is resized (the
# zoom follows the view's width), and Ctrl+G goes to the page whose number is typed.
#
# Uses lib.sh's helpers.

state_value() { sed -n "s/^$1=//p" "$STATE_FILE" 2>/dev/null; }
margin_beside() { [ "$(state_value offset_x)" -gt 0 ]; }
no_margin_beside() { [ "$(state_value offset_x)" -eq 0 ] && [ "$(state_value origin_x)" -eq 0 ]; }
# zoom_follows <zoom> <view width>: the zoom now is to the view's width as it was to that one.
zoom_follows() {
  local zoom width
  zoom=$(state_value zoom) width=$(state_value view_width)
  [ "$width" != "$2" ] && awk -v z="$zoom" -v w="$width" -v z0="$1" -v w0="$2" \
    'BEGIN { r = (z / w) / (z0 / w0); exit !(r > 0.99 && r < 1.01) }'
}

log "fitting: W fits the page's width"
start_viewer "$DOCUMENT"
xdotool key --clearmodifiers f
wait_until 10 "the whole page fitted, with a margin beside it" margin_beside
xdotool key --clearmodifiers w
wait_until 10 "the page's width fitted" no_margin_beside
zoom=$(state_value zoom) width=$(state_value view_width)

log "fitting: the window made narrower, the width fitted again"
xdotool windowsize "$viewer_window" 800 700
wait_until 10 "the zoom following the view's width" zoom_follows "$zoom" "$width"
no_margin_beside || fail "after the resize a margin shows beside the page"

log "fitting: Ctrl+G, 3, Enter goes to page 3"
xdotool key --clearmodifiers ctrl+g
wait_until 10 "the page question" dialog_count_is 1
xdotool key --clearmodifiers ctrl+a
xdotool type 3
xdotool key Return
wait_until 10 "page 3" state_has "page=3"
stop_viewer_with_keys
log "fitting: passed"
