# shellcheck shell=bash
# The PDF bridge in the viewer, after viewer.sh left $PDF with a rectangle in $PDF.vlm:
# File > Export as PDF with Annotations writes a PDF that carries it as a standard
# annotation (qpdf finds no error and a Square), and that PDF, opened, offers to take it
# in; taken in and saved, the rectangle is in the new PDF's container.
log "pdf: File > Export as PDF with Annotations"
CARRIER=$(dirname "$PDF")/letter-annotated-annotated.pdf
rm -f "$CARRIER" "$CARRIER.vlm"
start_viewer "$PDF"
xdotool key --clearmodifiers alt+f
wait_until 10 "the File menu" menu_count_is 1
xdotool key n
wait_until 10 "the PDF export chooser" dialog_count_is 1
focus_window() { xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"; }
focus_window "$(dialog_windows | head -n 1)"
shot "pdf-export-chooser" >/dev/null
xdotool key Return
wait_until 30 "$(basename "$CARRIER") written" test -s "$CARRIER"
wait_until 30 "the PDF export chooser to close" dialog_count_is 0
stop_viewer_with_keys
qpdf --check "$CARRIER" >"$E2E_OUT/carrier-check.txt" 2>&1 || fail "qpdf --check finds faults in $(basename "$CARRIER")"
[ "$(pdfinfo "$CARRIER" | awk '/^Pages:/ { print $2 }')" = "$(pdfinfo "$PDF" | awk '/^Pages:/ { print $2 }')" ] ||
  fail "$(basename "$CARRIER") lost pages"
qpdf --qdf --object-streams=disable "$CARRIER" "$E2E_OUT/carrier-qdf.pdf"
grep -aq "/Subtype /Square" "$E2E_OUT/carrier-qdf.pdf" || fail "$(basename "$CARRIER") carries no Square annotation"

log "pdf: the exported PDF opened offers its annotation; Take In, then saved"
start_viewer "$CARRIER"
wait_until 10 "the offer to take the PDF's annotations in" dialog_count_is 1
focus_window "$(dialog_windows | head -n 1)"
shot "pdf-take-in-offer" >/dev/null
xdotool key Return
wait_until 10 "the offer to close" dialog_count_is 0
wait_until 10 "the title marked as changed" title_is_modified
[ ! -e "$CARRIER.vlm" ] || fail "taking the annotations in wrote $(basename "$CARRIER").vlm before saving"
focus_viewer
xdotool key --clearmodifiers ctrl+s
carrier_saved() { "$VELLUM_CLI" records "$CARRIER.vlm" -p 1 2>/dev/null | grep -q "^\[RECTANGLE\] $PLEFT $PTOP "; }
wait_until 10 "$(basename "$CARRIER").vlm holding the taken-in rectangle" carrier_saved
stop_viewer_with_keys
log "pdf: passed"
