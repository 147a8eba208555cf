#!/usr/bin/env bash
# Preferences and restyling, after languages.sh (scenario.sh sources this at its end,
# with the viewer stopped), on the letter's blank third page and what drawing.sh left
# there: Edit > Preferences gives the rectangles a blue pen in the library's settings
# file, and the next rectangle drawn is blue; Ctrl+A and Edit > Restyle Selection give
# every annotation of the page a 7-unit pen, and one Ctrl+Z gives each its own back; a
# right press on one of them opens the group's menu, whose Delete removes them all.
#
# Uses lib.sh's helpers and drawing.sh's (record_near, saved_near, drag_doc); the
# settings file is put back as it was at the end.

SETTINGS_FILE=$VELLUM_SYSTEM_DIR/wezo_txt.ini
cp "$SETTINGS_FILE" "$E2E_OUT/wezo_txt.ini.before-preferences"
window_named() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1; }
window_shown() { [ -n "$(window_named "$1")" ]; }
# focus_window <name>: the keyboard to that window (there is no window manager to give it).
focus_window() { timeout 10 xdotool windowfocus --sync "$(window_named "$1")" 2>/dev/null || xdotool windowfocus "$(window_named "$1")"; }
# pen_of <TAG> <x> <y>: the pen width of the saved record near (x, y).
pen_of() { record_near "$@" | awk '{ print $6 }'; }

log "preferences: Edit > Preferences, the rectangles' pen colour chosen in its chooser"
start_viewer "$DOCUMENT"
xdotool key --clearmodifiers End
wait_until 10 "page 3" state_has "page=3"
at_actual_size
xdotool key --clearmodifiers alt+e
wait_until 10 "the Edit menu" menu_count_is 1
xdotool key e
wait_until 10 "the Preferences dialog" window_shown Preferences
# The rectangles' pen colour has the focus: Space opens its colour chooser.
focus_window Preferences
xdotool key space
wait_until 10 "the pen colour chooser" window_shown "Pen Colour"
focus_window "Pen Colour"
double_click_swatch "$(window_named "Pen Colour")" 0000FF "preferences-colour"
chooser_gone() { ! window_shown "Pen Colour"; }
wait_until 10 "the colour chooser to close" chooser_gone
shot "preferences" >/dev/null
focus_window Preferences
xdotool key --clearmodifiers alt+o
preferences_gone() { ! window_shown Preferences; }
wait_until 10 "the Preferences dialog to close" preferences_gone
# [Rectangle] is the file's first section; its comments and other sections stay.
[ "$(grep -am1 '^FORECOLOR=' "$SETTINGS_FILE")" = "FORECOLOR=16711680" ] ||
  fail "the settings file's rectangle colour is $(grep -am1 '^FORECOLOR=' "$SETTINGS_FILE"), not blue (16711680)"
head -n 2 "$SETTINGS_FILE" | cmp -s - <(head -n 2 "$E2E_OUT/wezo_txt.ini.before-preferences") ||
  fail "the settings file's comment was not kept"

log "preferences: the next rectangle drawn is blue"
choose_tool 1 400 400 deselect
drag_doc 500 450 600 520
wait_until 10 "the rectangle saved" saved_near RECTANGLE 500 450
read -r _ _ _ _ _ _ _ _ _ fore _ <<<"$(record_near RECTANGLE 500 450)"
[ "$fore" = FF0000 ] || fail "the new rectangle's pen is $fore, not blue (FF0000)"

log "preferences: Ctrl+A, Restyle Selection with a 7-unit pen; Ctrl+Z gives each its own"
square=$(pen_of RECTANGLE 100 100) line=$(pen_of LINE 100 300) blue=$(pen_of RECTANGLE 500 450)
focus_viewer
xdotool key --clearmodifiers ctrl+a
xdotool key --clearmodifiers alt+e
wait_until 10 "the Edit menu" menu_count_is 1
xdotool key s
wait_until 10 "the Restyle Selection dialog" window_shown "Restyle Selection"
# Alt+W ticks the pen width; Tab reaches its field.
focus_window "Restyle Selection"
xdotool key --clearmodifiers alt+w
xdotool key Tab ctrl+a
xdotool type 7
shot "restyle" >/dev/null
xdotool key --clearmodifiers alt+o
restyle_gone() { ! window_shown "Restyle Selection"; }
wait_until 10 "the Restyle Selection dialog to close" restyle_gone
restyled() {
  saved_near RECTANGLE 500 450 &&
    [ "$(pen_of RECTANGLE 100 100)" = 7 ] && [ "$(pen_of LINE 100 300)" = 7 ] && [ "$(pen_of RECTANGLE 500 450)" = 7 ]
}
wait_until 10 "every annotation of the page with a 7-unit pen" restyled
focus_viewer
xdotool key --clearmodifiers ctrl+z
undone() {
  saved_near RECTANGLE 500 450 && [ "$(pen_of RECTANGLE 100 100)" = "$square" ] &&
    [ "$(pen_of LINE 100 300)" = "$line" ] && [ "$(pen_of RECTANGLE 500 450)" = "$blue" ]
}
wait_until 10 "one Ctrl+Z to give each its own pen ($square, $line, $blue)" undone

log "preferences: a right press on a member of the group opens the group's menu; Delete there removes all"
xdotool key --clearmodifiers ctrl+a
screen_point 500 485
click_at "$SX" "$SY" 3
wait_until 10 "the group's menu" popup_count_is 1
newest_popup_geometry
shot "group-menu" >/dev/null
# Four items and a separator, where the library's main menu has one.
[ "$MH" -gt $((3 * MENU_ITEM)) ] || fail "the right press opened a menu of $MH pixels, not the group's"
# Up from no item reaches the last one, Delete.
xdotool key Up Return
wait_until 10 "the menu to close" popup_count_is 0
group_gone() { gone_near RECTANGLE 500 450 && gone_near RECTANGLE 100 100 && gone_near LINE 100 300; }
wait_until 10 "the group deleted" group_gone
focus_viewer
xdotool key --clearmodifiers ctrl+z
wait_until 10 "one Ctrl+Z to bring the group back" undone
stop_viewer_with_keys
cp "$E2E_OUT/wezo_txt.ini.before-preferences" "$SETTINGS_FILE"
log "preferences: passed"
