#pragma once

#include <cstdint>

namespace vellum {

class AObject;
struct TextFields;

// The text dialog (template DIALOGTEXT) of a note or a label, modal, owned by the current
// layer's window: the annotation's text in a multi-line field shown in its font; Font
// replaces the annotation's font at once (whether the dialog then ends with OK or Cancel);
// Load From File and Save to File exchange the field's text with a text file; OK gives the
// annotation the field's text (through SetText, even when unchanged) and repaints it;
// Cancel and the close box leave the text. The result is 1 for OK, 2 for Cancel; 0 when
// there is no window to own the dialog.
//
// It lives with the text kinds rather than with the frame: the kinds open it from their
// OnCommand, and it needs of the frame only the current layer, which the object model
// already provides.
intptr_t RunTextDialog(AObject& annotation, TextFields& fields);

} // namespace vellum
