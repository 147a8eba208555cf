#pragma once
// The pages of a picture document (multi-page TIFF, PNG, JPEG) as PDF image XObjects at
// the picture's resolution (150 dpi when it gives none): black and white TIFF pages stay
// CCITT G4 (their coded strip taken over as it is when it can be), JPEG keeps its coded
// data, everything else is kept lossless (Flate).
#include <cstdint>
#include <string>
#include <vector>

struct PicturePage {
    int32_t width = 0, height = 0;
    double dpiX = 150, dpiY = 150;
    // The page's image XObject: its dictionary's entries (no /Length) and its data as stored.
    std::string imageEntries, imageData;
};

class PictureDocument {
public:
    static constexpr double defaultDpi = 150;

    static bool looksLikePicture(const std::string& path);
    // Throws PdfFailure naming the file.
    static std::vector<PicturePage> read(const std::string& path);
};
