#!/usr/bin/env bash
# A file dropped on the viewer's window, after pictures.sh (scenario.sh sources this at
# its end, with the viewer stopped): the green PNG that pictures.sh made, dragged from a
# window of URIs as a file manager offers them (dragsource), is opened in place of the
# letter; both documents are then in the desktop's recent files (XDG_DATA_HOME, set by
# scripts/e2e to a folder of the test's own).

log "drop: a PNG dragged onto the window is opened"
start_viewer "$DOCUMENT"
"$DRAGSOURCE" "$PICTURE" >>"$E2E_OUT/viewer.log" 2>&1 &
source_pid=$!
drag_source_found() { xdotool search --onlyvisible --name '^vellum-e2e-drag-source$' >/dev/null 2>&1; }
wait_until 10 "the drag source's window" drag_source_found
eval "$(xdotool getwindowgeometry --shell "$viewer_window")"
drag 40 40 $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
title_names_the_picture() { [ "$(window_title)" = "Green Square.png — Vellum Viewer" ]; }
wait_until 10 "the dropped picture in the title" title_names_the_picture
wait_until 10 "the dropped picture's single page" state_has pages=1
kill "$source_pid" 2>/dev/null || true
wait "$source_pid" 2>/dev/null || true

log "drop: the letter and the dropped picture are in the recent files"
RECENT=${XDG_DATA_HOME:?}/recently-used.xbel
recent_has() { python3 -c 'import sys, pathlib; sys.exit(pathlib.Path(sys.argv[1]).as_uri() not in open(sys.argv[2]).read())' "$1" "$RECENT" 2>/dev/null; }
wait_until 10 "the letter in $RECENT" recent_has "$DOCUMENT"
wait_until 10 "the dropped picture in $RECENT" recent_has "$PICTURE"
stop_viewer_with_keys
