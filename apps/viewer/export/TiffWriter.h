#pragma once
// Writes pages into one multi-page TIFF file: a page of black and white pixels only as
// 1 bit with CCITT G4, any other as RGB with LZW; each with the document's resolution.
#include "PageImage.h"

#include <memory>
#include <string>

typedef struct tiff TIFF;

class TiffWriter {
public:
    // Check ok() and `error` after construction.
    TiffWriter(const std::string& path, std::string& error);
    ~TiffWriter();
    TiffWriter(const TiffWriter&) = delete;
    TiffWriter& operator=(const TiffWriter&) = delete;

    bool ok() const { return tif_ != nullptr; }
    bool addPage(const PageImage& page, int pageNumber, int pageCount, std::string& error);
    // Finishes the file; false with the reason when it could not be written whole.
    bool close(std::string& error);

private:
    TIFF* tif_ = nullptr;
};
