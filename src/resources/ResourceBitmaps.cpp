/*
 * Makes the library's bitmaps in code and picks them by number.
 */
#include "resources/ResourceBitmaps.h"

namespace vellum {

gdi::Bitmap makeCheckerboardBitmap()
{
    gdi::Bitmap bitmap(8, 8, 1);
    for (int32_t y = 0; y < 8; ++y) {
        uint8_t* row = bitmap.row1(y);
        // Eight one-bit pixels fill just byte 0. 0x55 is 01010101 and 0xAA is 10101010, so pixels
        // alternate down the columns too.
        if (row)
            row[0] = (y % 2 == 0) ? 0x55 : 0xAA;
    }
    return bitmap;
}

gdi::Bitmap loadResourceBitmap(int32_t id)
{
    if (id == checkerboardBitmapId)
        return makeCheckerboardBitmap();
    if (id == notesIconBitmapId)
        return makeNotesIconBitmap();
    if (id == labelIconBitmapId)
        return makeLabelIconBitmap();
    return gdi::Bitmap();
}

} // namespace vellum
