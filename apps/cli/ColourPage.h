#pragma once
// A 1-bit page made a colour one before annotations are burnt into it: burnt at one bit, a
// yellow highlight would become a black stipple and a red picture black, while a PNG or
// JPEG could show their colours.
#include "PagePicture.h"

class ColourPage {
public:
    // The page unchanged when it is in colour already; throws CliFailure naming `path`
    // when no bitmap of its size can be made.
    static void make(PicturePage& page, const std::string& path);
};
