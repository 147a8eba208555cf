#pragma once
// The pixels that libvellum's burn gives one annotation, cut to where it drew: colour and
// coverage, found by burning it once on white and once on black. The kinds whose look
// comes from our fonts, the stamp library or a picture file take their appearance from it,
// so that every reader shows exactly what the burn shows.
#include "AnnotationRecord.h"
#include "BurnGrounds.h"
#include "LibraryLayer.h"

#include <cstdint>
#include <string>
#include <vector>

struct BurntPicture {
    int32_t left = 0, top = 0, width = 0, height = 0; // in page pixels; width 0: nothing drawn
    std::vector<uint8_t> rgb;                          // width * height * 3
    std::vector<uint8_t> alpha;                        // width * height, empty when all opaque

    // Burnt through `layer` on `grounds`; the layer is left holding the record.
    static BurntPicture of(const LibraryLayer& layer, BurnGrounds& grounds, const AnnotationRecord& record, int32_t pageWidth,
                           int32_t pageHeight);

    // What a picture depends on: the record as it is burnt and the bitmap it is burnt on.
    // Two annotations of the same key give the same pixels, placed apart by the origins.
    struct Key {
        std::string text;
        int32_t originX = 0, originY = 0; // of the bitmap on the page
    };
    static Key keyOf(const AnnotationRecord& record, int32_t pageWidth, int32_t pageHeight);
};
