/*
 * Compares stamp records by value and builds the two starting fonts. StampLibrary finds the entry
 * an edit or deletion was made on through sameStamp, so a stored field left out of the comparison
 * could send the change to a different entry.
 */
#include "stamps/StampEntry.h"

namespace vellum {

bool sameFont(const gdi::LogFont& a, const gdi::LogFont& b)
{
    return a.height == b.height && a.width == b.width && a.escapement == b.escapement && a.orientation == b.orientation
           && a.weight == b.weight && a.italic == b.italic && a.underline == b.underline && a.strikeOut == b.strikeOut
           && a.charSet == b.charSet && a.outPrecision == b.outPrecision && a.clipPrecision == b.clipPrecision
           && a.quality == b.quality && a.pitchAndFamily == b.pitchAndFamily
           && ::strncmp(a.faceName, b.faceName, sizeof a.faceName) == 0;
}

bool sameStamp(const StampEntry& a, const StampEntry& b)
{
    if (a.stampType != b.stampType || !(a.stampName == b.stampName) || !(a.stampText == b.stampText))
        return false;
    // An image stamp's line holds no font and colour.
    return !a.isText() || (sameFont(a.font, b.font) && a.textColor == b.textColor);
}

gdi::LogFont defaultStampFont()
{
    // The braces zero every field first, the rest of the name array included; the copied count
    // takes in the terminator: 5 letters and a NUL make 6.
    gdi::LogFont font{};
    font.height = 16;
    std::memcpy(font.faceName, "Arial", 6);
    return font;
}

gdi::LogFont newTextStampFont()
{
    gdi::LogFont font{};
    font.height = -13;
    font.weight = 400;
    font.outPrecision = 3;
    font.clipPrecision = 2;
    font.quality = 1;
    font.pitchAndFamily = 18;
    std::memcpy(font.faceName, "Times New Roman", 16);
    return font;
}

} // namespace vellum
