#!/usr/bin/env bash
# The viewer in German, after the other topics (scenario.sh sources this at its end, with
# the viewer stopped): started with LANGUAGE=de it takes the build's German catalogue
# (VELLUM_LOCALEDIR, set by scripts/e2e) and names its window in German, and the library's
# own menus come from its German texts. Every other step runs in C.UTF-8 without LANGUAGE
# and sees the English texts.

# tools_menu_shot <name>: the main menu and its tools submenu opened at a blank point of
# the page, the screen taken; leaves the shot's path in SHOT and the submenu in MX MY MW MH.
tools_menu_shot() {
  screen_point 700 200
  open_tools_submenu "$SX" "$SY"
  SHOT=$(shot "$1")
  xdotool key Escape
  xdotool key Escape
  wait_until 10 "the menus to close" popup_count_is 0
}

# The tools submenu's row <n> (1-based), its left part: where the label is.
item_row() { echo "$(($2 + MENU_PAD + ($1 - 1) * MENU_ITEM)) $MENU_ITEM"; }

log "languages: the library's tools menu in English, to compare with"
start_viewer "$DOCUMENT"
tools_menu_shot "tools-menu-english"
english=$SHOT en_x=$MX en_y=$MY en_w=$MW en_h=$MH
stop_viewer_with_keys

log "languages: the viewer started with LANGUAGE=de titles its window in German"
export LANGUAGE=de
VIEWER_TITLE='Vellum-Betrachter'
start_viewer "$DOCUMENT"
title=$(window_title)
[ "$title" = "letter.tif — Vellum-Betrachter" ] || fail "the German window title is '$title'"

log "languages: the library's tools menu in German"
tools_menu_shot "tools-menu-german"
german=$SHOT
[ "$MH" -eq "$en_h" ] || fail "the German tools menu is $MH pixels high, the English one $en_h"
# Rows of the same submenu: "Ellipse" (the fifth tool) is the same word in both languages
# and draws the same; "Rectangle" and "Polyline" (first and sixth) are "Rechteck" and
# "Linienzug" in German and draw otherwise.
label_w=$(( (MW < en_w ? MW : en_w) - 2 * MENU_PAD ))
same_row() {
  local n=$1 de_row en_row
  read -r de_row h <<<"$(item_row "$n" "$MY")"
  read -r en_row _ <<<"$(item_row "$n" "$en_y")"
  check differ "$german" "$english" $((MX + MENU_PAD)) "$de_row" "$label_w" "$h" $((en_x + MENU_PAD)) "$en_row"
}
[ "$(same_row 5)" -eq 0 ] || fail "the tools menu's Ellipse differs between German and English ($german, $english)"
[ "$(same_row 1)" -gt 20 ] || fail "the tools menu's first tool reads as in English ($german)"
[ "$(same_row 6)" -gt 20 ] || fail "the tools menu's sixth tool reads as in English ($german)"
stop_viewer_with_keys
unset LANGUAGE VIEWER_TITLE
