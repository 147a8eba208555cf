#!/usr/bin/env bash
# A dark theme, after fitting.sh (scenario.sh sources this at its end, with the viewer
# stopped): with GTK_THEME=Adwaita:dark the tools' pictograms are drawn light on the dark
# toolbar, as the theme draws its own icons.
#
# Uses lib.sh's helpers and viewer.sh's tool_state.

log "theme: the tools' pictograms light on a dark toolbar"
GTK_THEME=Adwaita:dark start_viewer "$DOCUMENT"
wait_until 10 "the toolbar in the state report" tool_state 1
# Adwaita's dark text colour is eeeeec; the outline of the rectangle tool is drawn in it.
wait_until 10 "the rectangle tool's outline drawn light" tool_drawn_in EEEEEC "dark-toolbar"
stop_viewer_with_keys
log "theme: passed"
