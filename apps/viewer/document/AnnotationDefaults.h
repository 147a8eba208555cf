#pragma once
// The defaults of new annotations that people change, as the library reads them from its
// settings file: per pen kind the pen colour and width and, for the kinds that fill, the
// fill; the highlight colour; the font and colours of notes and labels. Read with the
// library's defaults and mappings; written back key by key, only what differs from what
// was read, so that the file keeps everything else as it was.
#include "document/SettingsText.h"

#include <array>
#include <cstdint>
#include <string>

struct PenDefaults {
    const char* section = "";  // the settings section ("Rectangle", "PolyLine" ...)
    bool fills = false;        // rectangles, ellipses and polygons
    uint32_t color = 0;        // 0x00BBGGRR
    // The width as the file gives it: points when it has PENPOINTS (which wins), else pixels.
    double width = 1;
    bool widthInPoints = false;
    int fill = 0;              // FillChoice
    long fillMode = 1, pattern = 100;  // as read
    bool operator==(const PenDefaults&) const = default;
};

struct TextDefaults {
    const char* section = "";  // "Notes", "Label"
    std::string face;          // UTF-8
    double points = 12;
    uint32_t textColor = 0, textBackColor = 0, boxColor = 0;
    bool operator==(const TextDefaults&) const = default;
};

struct AnnotationDefaults {
    static constexpr int kPenKinds = 7;
    static constexpr int kFills = 8;
    std::array<PenDefaults, kPenKinds> pens;
    uint32_t highlight = 255;
    std::array<TextDefaults, 2> texts;  // notes, labels

    static AnnotationDefaults read(const SettingsText& settings);
    // The keys whose values differ from `before`, set in `settings`.
    void writeChanges(const AnnotationDefaults& before, SettingsText& settings) const;
    bool operator==(const AnnotationDefaults&) const = default;
};
