#!/usr/bin/env bash
# A dark theme, after fitting.sh (scenario.sh sources this at its end, with the viewer
# stopped): with GTK_THEME=Adwaita:dark the tools' pictograms are drawn light on the dark
# toolbar, as the theme draws its own icons.
#
# Uses lib.sh's helpers and viewer.sh's tool_state.

log "theme: the tools' pictograms light on a dark toolbar"
GTK_THEME=Adwaita:dark start_viewer "$DOCUMENT"
wait_until 10 "the toolbar in the state report" tool_state 1
light_strokes() {
  local file
  file=$(shot "dark-toolbar")
  # Adwaita's dark text colour is eeeeec; the outline of the rectangle tool is drawn in it.
  [ "$(check count "$file" "$TX" "$TY" "$TW" "$TH" EEEEEC 60)" -ge 20 ]
}
wait_until 10 "the rectangle tool's outline drawn light" light_strokes
stop_viewer_with_keys
log "theme: passed"
