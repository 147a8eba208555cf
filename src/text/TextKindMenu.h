#pragma once

#include "resources/UiTexts.h"

#include <cstdint>

namespace vellum {

class ARectangle;
struct TextFields;

// What differs between the menus of notes and labels: their texts.
struct TextKindTexts {
    UiText open;        // OpenNote, OpenLabel
    UiText remove;      // DeleteNotes, DeleteLabel
    UiText properties;  // NotesProperties, LabelProperties
};

// The context menu of a note or a label at a window point, owned by the current layer's
// window. Folded: only 123 (open). Open: 228 (delete); separator; 514, 515; separator;
// the properties submenu with 101 (text), 513 (colour), 229 (font), 520 (font background
// colour); separator; 122 (view iconic).
void ShowTextKindMenu(const ARectangle& box, const TextKindTexts& texts, int32_t x, int32_t y);

// The commands of the text kinds' menus (low 16 bits of the number): 101 the text dialog,
// 122 and 123 fold and open, 229 the font chooser, 513 the box colour (the text
// background colour follows a change), 520 the text background colour. Other numbers
// are ignored.
void RunTextKindCommand(ARectangle& box, TextFields& fields, uint32_t command);

} // namespace vellum
