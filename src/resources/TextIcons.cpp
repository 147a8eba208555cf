/*
 * Draws two icon bitmaps from pictures written as text, one letter for one pixel. Each of the two
 * public functions hands its own picture to makeIcon, which walks it row by row and asks
 * paletteColor for the colour of each letter. The pictures are compile-time constants and every
 * call paints a new bitmap, so the functions share no changing state and can be called in any
 * order. To alter an icon, edit its letters; a further colour needs a new letter in paletteColor
 * first.
 */
#include "resources/ResourceBitmaps.h"

#include <array>

namespace vellum {

namespace {

using IconArt = std::array<const char*, iconSize>;

// The standard 16-colour palette, by the letters the pictures below use (0x00BBGGRR).
gdi::ColorRef paletteColor(char letter)
{
    // Blue sits in the high byte and red in the low one, the reverse of the common RRGGBB
    // notation: 'n' gives 0x800000, which is blue 0x80 without green or red, while 'r' gives
    // 0x0000FF.
    switch (letter) {
    case 'k': return 0x000000; // black
    case 'n': return 0x800000; // navy
    case 'o': return 0x008080; // olive
    case 'd': return 0x808080; // dark grey
    case 'l': return 0xC0C0C0; // light grey
    case 'r': return 0x0000FF; // red
    case 'y': return 0x00FFFF; // yellow
    // The pictures' 'w' has no case of its own and ends here. So does any unknown letter, which
    // means a typing slip in a picture shows up as a white pixel and not as an error.
    default: return 0xFFFFFF;  // white
    }
}

// A raised tile (white upper and left edge, dark grey lower and right edge, light grey
// face) with a pencil over a lined sheet.
constexpr IconArt notesArt{
    "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwdd",
    "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwdd",
    "wwlllllllllllllllllllllllllllllllllllldd",
    "wwlllllllllllllllllllllllllllllllllllldd",
    "wwlllllllllllllllllllllllllllllllllllldd",
    "wwlllllkkkkkkkkkkkkkkkkkkkkkkllllllllldd",
    "wwlllllkwwwwwwwwwwwwwwwwwwwwkllllllllldd",
    "wwlllllkwwwwwwwwwwwwwwwwwwwwkllllllllldd",
    "wwlllllkwwwwwwwwwwwwwwwwwwwwkllllllllldd",
    "wwlllllkwwwwwwwwwwwwwwwwwwwwkllllllllldd",
    "wwlllllkwwnnnnnnnnnnnnnnnnwwkllllrlllldd",
    "wwlllllkwwwwwwwwwwwwwwwwwwwwklllrlrllldd",
    "wwlllllkwwwwwwwwwwwwwwwwwwwwkllrlrlrlldd",
    "wwlllllkwwwwwwwwwwwwwwwwwwwwklylrlrllldd",
    "wwlllllkwwnnnnnnnnnnnnnnnnwwkylylrlllldd",
    "wwlllllkwwwwwwwwwwwwwwwwwwwwylylollllldd",
    "wwlllllkwwwwwwwwwwwwwwwwwwwykylolllllldd",
    "wwlllllkwwwwwwwwwwwwwwwwwwywylollllllldd",
    "wwlllllkwwnnnnnnnnnnnnnnnywykolllllllldd",
    "wwlllllkwwwwwwwwwwwwwwwwywywollllllllldd",
    "wwlllllkwwwwwwwwwwwwwwwywywokllllllllldd",
    "wwlllllkwwwwwwwwwwwwwwywywowkllllllllldd",
    "wwlllllkwwnnnnnnnnnnnynynowwkllllllllldd",
    "wwlllllkwwwwwwwwwwwwywywowwwkllllllllldd",
    "wwlllllkwwwwwwwwwwwywywowwwwkllllllllldd",
    "wwlllllkwwwwwwwwwwywywowwwwwkllllllllldd",
    "wwlllllkwwnnnnnnnynynonnnnwwkllllllllldd",
    "wwlllllkwwwwwwwwywywowwwwwwwkllllllllldd",
    "wwlllllkwwwwwwwowywowwwwwwwwkllllllllldd",
    "wwlllllkwwwwwwowowowwwwwwwwwkllllllllldd",
    "wwlllllkwwnnnnnononnnnnnnnwwkllllllllldd",
    "wwlllllkwwwwwwkwowwwwwwwwwwwkllllllllldd",
    "wwlllllkwwwwwwwwwwwwwwwwwwwwkllllllllldd",
    "wwlllllkwwwwwwwwwwwwwwwwwwwwkllllllllldd",
    "wwlllllkkkkkkkkkkkkkkkkkkkkkkllllllllldd",
    "wwlllllllllllllllllllllllllllllllllllldd",
    "wwlllllllllllllllllllllllllllllllllllldd",
    "wwlllllllllllllllllllllllllllllllllllldd",
    "dddddddddddddddddddddddddddddddddddddddd",
    "dddddddddddddddddddddddddddddddddddddddd",
};

// The same tile with a tag on a string.
constexpr IconArt labelArt{
    "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwdd",
    "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwdd",
    "wwlllllllllllllllllllllllllllllllllllldd",
    "wwlllllllllllllllllllllllllllllllllllldd",
    "wwllkllllllllllllllllllllllllllllllllldd",
    "wwllkllllllllllllllllllllllllllllllllldd",
    "wwlllklllllllllllllllllllllllllllllllldd",
    "wwlllklllllllllllllllllllllllllllllllldd",
    "wwlllkkllllllllllllllllllllllllllllllldd",
    "wwllllkllllllllllllllllllllllllllllllldd",
    "wwllllkllllllllllllllllllllllllllllllldd",
    "wwlllllklllllllllllllllllllllllllllllldd",
    "wwlllllklllllllllllllllllllllllllllllldd",
    "wwllllllkllllllllllllllllllllllllllllldd",
    "wwllllllklllllllllkkkkkkkkkkkkkkkkkllldd",
    "wwllllllkkllllllllkyyyyyyyyyyyyyyykllldd",
    "wwlllllllklllllllkyyyyyyyyyyyyyyyykllldd",
    "wwllllllllklllllkyyyyyyyyyyyyyyyyykllldd",
    "wwllllllllkklllkyyyyyyyyyyyyyyyyyykllldd",
    "wwlllllllllkklkyyyyyyyyyyyyyyyyyyykllldd",
    "wwllllllllllkkyyyykkkyyyyyyyyyyyyykllldd",
    "wwllllllllllkyyyykwwwkyyyyyyyyyyyykllldd",
    "wwlllllllllkkyyyykwwwkyyyyyyyyyyyykllldd",
    "wwllllllllllkyyyykwwwkyyyyyyyyyyyykllldd",
    "wwlllllllllllkyyyykkkyyyyyyyyyyyyykllldd",
    "wwllllllllllllkyyyyyyyyyyyyyyyyyyykllldd",
    "wwlllllllllllllkyyyyyyyyyyyyyyyyyykllldd",
    "wwllllllllllllllkyyyyyyyyyyyyyyyyykllldd",
    "wwlllllllllllllllkyyyyyyyyyyyyyyyykllldd",
    "wwllllllllllllllllkyyyyyyyyyyyyyyykllldd",
    "wwllllllllllllllllkkkkkkkkkkkkkkkkkllldd",
    "wwlllllllllllllllllllllllllllllllllllldd",
    "wwlllllllllllllllllllllllllllllllllllldd",
    "wwlllllllllllllllllllllllllllllllllllldd",
    "wwlllllllllllllllllllllllllllllllllllldd",
    "wwlllllllllllllllllllllllllllllllllllldd",
    "wwlllllllllllllllllllllllllllllllllllldd",
    "wwlllllllllllllllllllllllllllllllllllldd",
    "dddddddddddddddddddddddddddddddddddddddd",
    "dddddddddddddddddddddddddddddddddddddddd",
};

// Needs iconSize rows of at least iconSize characters each. The array type fixes the number of
// rows, but a row left out of the initializer would be a null pointer, and the compiler does not
// check how long each string is.
gdi::Bitmap makeIcon(const IconArt& art)
{
    // At 32 bits a pixel holds its colour itself, so the palette values go in as they are. The
    // loops below set every pixel, so the bitmap's initial content does not matter.
    gdi::Bitmap bitmap(iconSize, iconSize, 32);
    // y picks the string and x the character in it. In notesArt, y = 5 and x = 7 reach the first
    // 'k' of the sheet's outline, so pixel (7, 5) becomes 0x000000; x = 6 in that row is still
    // 'l', 0xC0C0C0.
    for (int32_t y = 0; y < iconSize; ++y)
        for (int32_t x = 0; x < iconSize; ++x)
            bitmap.setPixel(x, y, paletteColor(art[size_t(y)][x]));
    return bitmap;
}

} // namespace

gdi::Bitmap makeNotesIconBitmap()
{
    return makeIcon(notesArt);
}

// The tile around the tag is part of the picture, not drawn separately, so a change to the tile's
// edge or face has to be made in both pictures.
gdi::Bitmap makeLabelIconBitmap()
{
    return makeIcon(labelArt);
}

} // namespace vellum
