#!/usr/bin/env bash
# Pictures and rubber stamps in the viewer, after scenario.sh (which sources this at its
# end, with the viewer stopped): a PNG placed with the image tool and the file chooser, a
# text stamp created in the stamp dialog and placed; both saved, and shown again after
# reopening.
#
# Uses lib.sh's helpers and what scenario.sh set: CONTAINER, at_actual_size, and the menus'
# item height and padding (item, pad).

# Blank parts of the letter's first page, in view at 100%: the picture below the
# rectangle, the stamp right of the note.
IMG_L=760 IMG_T=565 IMG_R=880 IMG_B=630
STAMP_X=720 STAMP_Y=455
PICTURE_GREEN=00C000
PICTURE="$E2E_OUT/My Pictures/Green Square.png"
STAMPS=${VELLUM_SYSTEM_DIR:?}/stamps.txt
# An empty library of the person's own, so that the viewer does not start one from the
# built-in set and the stamp made here is the only one.
printf '0\r\n' >"$STAMPS"

# A 40 by 30 PNG, all green (0x00C000), written with the standard library only.
mkdir -p "$(dirname "$PICTURE")"
python3 - "$PICTURE" <<'PY'
import struct, sys, zlib
w, h = 40, 30
def chunk(tag, data):
    return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)
rows = b"".join(b"\0" + b"\x00\xc0\x00" * w for _ in range(h))
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) \
    + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")
open(sys.argv[1], "wb").write(png)
PY

picture_shown() {
  local file
  file=$(shot "$1")
  [ "$(count_in $((IMG_L + 3)) $((IMG_T + 3)) $((IMG_R - 3)) $((IMG_B - 3)) "$PICTURE_GREEN" "$file" 40)" -gt 5000 ]
}
# Black ink of the stamp's text right of its corner.
stamp_shown() {
  local file
  file=$(shot "$1")
  [ "$(count_in "$STAMP_X" "$STAMP_Y" $((STAMP_X + 200)) $((STAMP_Y + 24)) 000000 "$file" 40)" -gt 60 ]
}

window_named() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }
named_shown() { [ -n "$(window_named "$1")" ]; }
named_gone() { [ -z "$(window_named "$1")" ]; }

# click_in <window> <x per mille> <y per mille>: a click at that part of the window.
click_in() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  click_at $((X + WIDTH * $2 / 1000)) $((Y + HEIGHT * $3 / 1000))
}

log "pictures: a PNG placed with the image tool"
start_viewer "$DOCUMENT"
at_actual_size
file=$(shot "pictures-blank")
[ "$(count_in "$IMG_L" "$IMG_T" "$IMG_R" "$IMG_B" FFFFFF "$file" 40)" -ge $(((IMG_R - IMG_L) * (IMG_B - IMG_T) * 95 / 100)) ] ||
  fail "the page is not blank where the picture will go"
choose_tool 9 1000 250 deselect
screen_point "$IMG_L" "$IMG_T"
x1=$SX y1=$SY
screen_point "$IMG_R" "$IMG_B"
drag "$x1" "$y1" "$SX" "$SY"
wait_until 10 "the open-file chooser" dialog_count_is 1
shot "picture-chooser" >/dev/null
# The location field takes the whole path, blanks and letter case as they are.
xdotool key --clearmodifiers ctrl+l
xdotool type --delay 10 "$PICTURE"
xdotool key Return
wait_until 10 "the chooser to close" dialog_count_is 0
wait_until 10 "the green picture in its box" picture_shown "picture-placed"

log "pictures: a text stamp created in the stamp dialog and placed"
choose_tool 12 1000 250 deselect
screen_point "$STAMP_X" "$STAMP_Y"
x1=$SX y1=$SY
drag "$x1" "$y1" $((x1 + 30)) $((y1 + 20))
wait_until 10 "the stamp dialog" named_shown '^Rubber Stamp Properties$'
stamp_dialog=$(window_named '^Rubber Stamp Properties$')
shot "stamp-dialog" >/dev/null
# Create Text ... is the second button of the right-hand column.
click_in "$stamp_dialog" 864 273
wait_until 10 "the text stamp dialog" named_shown '^Create Text Rubber Stamp$'
text_dialog=$(window_named '^Create Text Rubber Stamp$')
click_in "$text_dialog" 480 150 # the name field
xdotool type --delay 20 "received"
click_in "$text_dialog" 480 407 # the text field, with its date and time fields
xdotool type --delay 20 "Received %D %T"
shot "text-stamp-typed" >/dev/null
click_in "$text_dialog" 868 151 # OK
wait_until 10 "the text stamp dialog to close" named_gone '^Create Text Rubber Stamp$'
click_in "$stamp_dialog" 360 127 # the new stamp, first in the list
click_in "$stamp_dialog" 864 140 # OK
wait_until 10 "the stamp dialog to close" named_gone '^Rubber Stamp Properties$'
wait_until 10 "the stamp's text on the page" stamp_shown "stamp-placed"

log "pictures: saved, quit and reopened"
focus_viewer
xdotool key --clearmodifiers ctrl+s
saved_pictures() {
  grep -aq "\[IMAGE\] $IMG_L $IMG_T [0-9]* [0-9]* FF $PICTURE" "$CONTAINER" 2>/dev/null &&
    grep -aq "\[STAMP\] $STAMP_X $STAMP_Y $(printf '\007')RECEIVED$(printf '\007')Received [0-9][0-9]/[0-9][0-9]/20[0-9][0-9] *[0-9][0-9]:[0-9][0-9]" "$CONTAINER" 2>/dev/null
}
wait_until 10 "the image and the stamp in $(basename "$CONTAINER")" saved_pictures
grep -aq "^1 RECEIVED$(printf '\007')Received %D *%T" "$STAMPS" || fail "the stamp library does not hold the new stamp unexpanded"
stop_viewer_with_keys
start_viewer "$DOCUMENT"
at_actual_size
wait_until 10 "the picture after reopening" picture_shown "picture-after-reopening"
wait_until 10 "the stamp after reopening" stamp_shown "stamp-after-reopening"
stop_viewer_with_keys
log "pictures: passed"
