#!/usr/bin/env bash
# The sidebar, after fitting.sh (scenario.sh sources this at its end, with the viewer
# stopped): a copy of the letter with annotations on its first two pages; F9 shows the
# page's annotations, a click on a row selects that annotation on the page (at 100 per
# cent, scrolled into sight when it was not), Delete in the list removes it (saved
# without it), two rows chosen with Shift go in one step of undo; Ctrl+F searches a word
# of page 2, the match clicked shows page 2 with the note selected; the pages' pictures
# arrive and a click on the third goes there; F9 hides the sidebar again, and viewer.ini
# keeps each choice.
#
# Uses lib.sh's helpers.

SIDEBAR_DOC=$E2E_OUT/doc/sidebar.tif
SIDEBAR_CONTAINER=$SIDEBAR_DOC.vlm
VIEWER_INI=$XDG_CONFIG_HOME/vellum-viewer/viewer.ini

# container <page> <record>... [-- <page> <record>...]: a container file as the library
# writes it (lengths count each line with its line feed).
container() {
  local pages=() blocks=() page= block= record
  for record in "$@"; do
    if [ "$record" = -- ]; then pages+=("$page") blocks+=("$block") page= block=; continue; fi
    if [ -z "$page" ]; then page=$record; continue; fi
    block+="$(( ${#record} + 1 )) $record"$'\n'
  done
  pages+=("$page") blocks+=("$block")
  local count=${#pages[@]} offset total i directory=
  offset=$((22 + 25 * count)) total=$offset
  for i in "${!pages[@]}"; do
    directory+=$(printf '%2d %10d %10d' "${pages[$i]}" "$offset" "${#blocks[$i]}")$'\n'
    offset=$((offset + ${#blocks[$i]})) total=$((total + ${#blocks[$i]}))
  done
  printf '%10d %10d\n%s' "$total" $((25 * count)) "$directory"
  for i in "${!blocks[@]}"; do printf '%s' "${blocks[$i]}"; done
}

note_record() { printf '[NOTES] 0 %d %d 260 60 80FFFF FFFFFF 0 -16 0 0 0 400 0 0 0 0 0 0 0 0 \aArial\a%s' "$1" "$2" "$3"; }

# The sidebar's lines of the state file: sidebar_row=<index>|<x y w h>|<selected>|<name>.
sidebar_value() { sed -n "s/^$1=//p" "$STATE_FILE" 2>/dev/null; }
row_count() { grep -c '^sidebar_row=' "$STATE_FILE" 2>/dev/null || true; }
rows_are() { [ "$(row_count)" -eq "$1" ]; }
# click_box <x y w h>: a click in the middle of a box the state file gives (a little
# beside it when the pointer is there already: a move that moves nothing waits in vain).
click_box() {
  local x y w h X Y SCREEN WINDOW
  read -r x y w h <<<"$1"
  [ -n "$h" ] || fail "nothing on the screen to click"
  eval "$(xdotool getmouselocation --shell)"
  x=$((x + w / 2)) y=$((y + h / 2))
  if [ "$X" = "$x" ] && [ "$Y" = "$y" ]; then x=$((x + 3)); fi
  click_at "$x" "$y"
}
row_box() { grep -a "^sidebar_row=$1|" "$STATE_FILE" | head -n 1 | cut -d'|' -f2; }
row_is() { grep -aq "^sidebar_row=$1|.*|$2|" "$STATE_FILE" 2>/dev/null; }
# in_view <doc x> <doc y>: the note there shows whole in the view.
in_view() {
  local box x y w h
  box=$(grep -a "^accessible_child=note: [^|]*|note at $1, $2, " "$STATE_FILE" | head -n 1 | cut -d'|' -f3)
  read -r x y w h <<<"$box"
  read_state
  local vw vh
  vw=$(sed -n 's/^view_width=//p' "$STATE_FILE") vh=$(sed -n 's/^view_height=//p' "$STATE_FILE")
  [ -n "$h" ] && [ "$x" -ge "$VIEW_X" ] && [ "$y" -ge "$VIEW_Y" ] && [ $((x + w)) -le $((VIEW_X + vw)) ] &&
    [ $((y + h)) -le $((VIEW_Y + vh)) ]
}
note_child_selected() { grep -aq "^accessible_child=note: [^|]*|note at $1, $2, 260 by 60 (document pixels)|.*|selected$" "$STATE_FILE" 2>/dev/null; }
sidebar_shown() { state_has "sidebar=shown" && [ -n "$(sidebar_value sidebar_tab_annotations)" ]; }
page_made() { grep -aq "^sidebar_page=$1|[0-9].*|made$" "$STATE_FILE" 2>/dev/null; }
saved_without_rectangle() {
  xdotool key --clearmodifiers ctrl+s
  ! grep -aq '\[RECTANGLE\] 600 300 ' "$SIDEBAR_CONTAINER" && grep -aq 'Kick-off' "$SIDEBAR_CONTAINER"
}

cp "$DOCUMENT" "$SIDEBAR_DOC"
container 0 "[RECTANGLE] 600 300 200 100 3 0 1 100 FF FFFFFF" "$(note_record 200 800 'Kick-off meeting')" \
  "$(note_record 1000 1550 'Sign here')" \
  -- 1 "$(note_record 300 400 'Quarterly invoice from M'$'\xfc''ller')" >"$SIDEBAR_CONTAINER"

log "sidebar: F9 shows the first page's annotations"
start_viewer "$SIDEBAR_DOC"
before=$(shot "sidebar-hidden")
wait_until 10 "the sidebar reported hidden, as viewer.ini has no word of it" state_has "sidebar=hidden"
xdotool key F9
wait_until 10 "the sidebar with three rows" eval 'sidebar_shown && rows_are 3 && [ -n "$(row_box 0)" ]'
after=$(shot "sidebar-shown")
read -r tx ty tw th <<<"$(sidebar_value sidebar_tab_annotations)"
[ "$(check differ "$before" "$after" "$tx" "$ty" 200 200)" -gt 2000 ] || fail "the sidebar is not drawn on the screen"
grep -aq '^sidebar_row=0|.*|unselected|rectangle at 600, 300, 200 by 100$' "$STATE_FILE" ||
  fail "the rectangle's row does not name it: $(grep -a '^sidebar_row=0' "$STATE_FILE")"
grep -q '^Sidebar=true$' "$VIEWER_INI" || fail "viewer.ini does not keep the sidebar shown"
state_has "sidebar_heading=Page 1: 3 annotations" || fail "the list's heading is $(sidebar_value sidebar_heading)"

log "sidebar: at 100 per cent a click on a row selects its note and brings it into sight"
focus_viewer
xdotool key --clearmodifiers ctrl+0
wait_until 10 "zoom 100%" state_has "zoom=1.000000"
click_box "$(row_box 1)"
wait_until 10 "the note selected on the page" note_child_selected 200 800
row_is 1 selected || fail "the clicked row is not marked selected"
wait_until 10 "the note at 200, 800 in sight" in_view 200 800
# The page is higher than the view: the note at the bottom cannot be in sight as well.
in_view 1000 1550 && fail "the view shows both ends of the page at 100 per cent"
click_box "$(row_box 2)"
wait_until 10 "the note at the page's bottom selected" note_child_selected 1000 1550
wait_until 10 "the page scrolled to the note at its bottom" in_view 1000 1550
shot "sidebar-scrolled" >/dev/null
log "sidebar: a click on the rectangle's row, Delete in the list removes it"
click_box "$(row_box 0)"
wait_until 10 "the rectangle's row selected" row_is 0 selected
xdotool key Delete
wait_until 10 "two rows left" rows_are 2
wait_until 10 "the container saved without the rectangle" saved_without_rectangle

log "sidebar: two rows chosen with Shift, Delete removes both, one Ctrl+Z brings both back"
click_box "$(row_box 1)"
wait_until 10 "the first note's row selected" row_is 1 selected
read -r bx by bw bh <<<"$(row_box 2)"
move_to $((bx + bw / 2)) $((by + bh / 2))
xdotool keydown shift click 1 keyup shift
wait_until 10 "both rows selected" eval 'row_is 1 selected && row_is 2 selected'
xdotool key Delete
# Only the view's group of both can go at once.
wait_until 10 "no rows left" rows_are 0
xdotool key --clearmodifiers ctrl+z
wait_until 10 "both rows back after one undo" rows_are 2

log "sidebar: Ctrl+F, a word of page 2, the match clicked shows page 2 with its note selected"
xdotool key --clearmodifiers ctrl+f
wait_until 10 "the search tab" state_has "sidebar_tab=search"
# Typed as a person would: "f" and "w" are the view's shortcuts elsewhere, never in the entry.
xdotool type --delay 20 "from MULLER"
match_found() { grep -aq '^sidebar_match=2|[0-9].*|Page 2: Quarterly invoice from M.ller$' "$STATE_FILE" 2>/dev/null; }
wait_until 10 "the match on page 2" match_found
shot "sidebar-search" >/dev/null
click_box "$(grep -a '^sidebar_match=2|' "$STATE_FILE" | head -n 1 | cut -d'|' -f2)"
wait_until 20 "page 2 with the note selected" eval 'state_has "page=2" && note_child_selected 300 400'
wait_until 10 "the list's heading on page 2" state_has "sidebar_heading=Page 2: 1 annotation"

log "sidebar: the pages' pictures arrive; a click on the third goes to page 3"
click_box "$(sidebar_value sidebar_tab_pages)"
wait_until 10 "the pages tab" state_has "sidebar_tab=pages"
wait_until 30 "the pictures of the three pages" eval 'page_made 1 && page_made 2 && page_made 3'
shot "sidebar-pages" >/dev/null
click_box "$(grep -a '^sidebar_page=3|' "$STATE_FILE" | cut -d'|' -f2)"
wait_until 20 "page 3" state_has "page=3"

log "sidebar: F9 hides it again"
focus_viewer
xdotool key F9
wait_until 10 "the sidebar hidden" state_has "sidebar=hidden"
grep -q '^Sidebar=false$' "$VIEWER_INI" || fail "viewer.ini does not keep the sidebar hidden"
stop_viewer_with_keys
log "sidebar: passed"
