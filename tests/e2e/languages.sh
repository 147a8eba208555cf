#!/usr/bin/env bash
# The viewer in German, after the other topics (scenario.sh sources this at its end, with
# the viewer stopped): started with LANGUAGE=de it takes the build's German catalogue
# (VELLUM_LOCALEDIR, set by scripts/e2e) and names its window in German. Every other step
# runs in C.UTF-8 without LANGUAGE and sees the English texts.

log "languages: the viewer started with LANGUAGE=de titles its window in German"
export LANGUAGE=de
VIEWER_TITLE='Vellum-Betrachter'
start_viewer "$DOCUMENT"
title=$(window_title)
[ "$title" = "letter.tif — Vellum-Betrachter" ] || fail "the German window title is '$title'"
stop_viewer_with_keys
unset LANGUAGE VIEWER_TITLE
