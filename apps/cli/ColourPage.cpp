/*
 * Replaces a page's 1-bit bitmap by a 32-bit one of the same size, copying black and white pixel
 * by pixel. The page is changed last, so a failure leaves it with its old bitmap.
 */
#include "ColourPage.h"

#include "CliFailure.h"

void ColourPage::make(PicturePage& page, const std::string& path)
{
    int32_t width = 0, height = 0, bits = 0;
    vellum_bitmap_info(page.bitmap.get(), &width, &height, &bits);
    if (bits != 1)
        return;
    HostBitmap colour(width, height, 32);
    int32_t stride = 0, monoStride = 0;
    uint32_t* pixels = colour ? vellum_bitmap_pixels(colour.get(), nullptr, nullptr, &stride) : nullptr;
    const uint8_t* rows = vellum_bitmap_mono_rows(page.bitmap.get(), nullptr, nullptr, &monoStride);
    if (!pixels || !rows)
        throw CliFailure::about(path, "no colour bitmap of " + std::to_string(width) + " by " + std::to_string(height)
                                          + " pixels could be made");
    for (int32_t y = 0; y < height; ++y) {
        // Strides are in bytes and the products in size_t, so large bitmaps do not overflow 32
        // bits. The leftmost pixel is the high bit: x = 10 reads byte 1 with mask 0x20.
        const uint8_t* row = rows + static_cast<size_t>(y) * monoStride;
        uint32_t* out = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(pixels) + static_cast<size_t>(y) * stride);
        // A set bit is white.
        for (int32_t x = 0; x < width; ++x)
            out[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 0xFFFFFFu : 0u;
    }
    page.bitmap = std::move(colour);
}
