#pragma once
// One annotation's values as its record carries them (document pixels, colours
// 0x00BBGGRR), read from a record and formatted into one, in the kinds' record layouts.
#include "ContainerPages.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class Kind {
    Rectangle = 1, Hilite, Line, Pointer, Ellipse, Polyline, Freehand, Polygon, Image, Label, Notes, Stamp
};

struct PixelPoint {
    int32_t x = 0, y = 0;
};

struct AnnotationRecord {
    // The most points a node kind keeps, as the freehand tool does.
    static constexpr size_t maxPoints = size_t{1} << 20;

    Kind kind = Kind::Rectangle;
    int32_t left = 0, top = 0, width = 0, height = 0; // box kinds; a stamp's position
    int32_t penWidth = 1, penStyle = 0, fillMode = 1, pattern = 100;
    uint32_t foreColor = 0;          // pen and fill; highlight, label and note colour
    uint32_t backColor = 0xFFFFFF;   // behind hatches and dashes; the image's background
    uint32_t textBackColor = 0, textColor = 0;
    std::vector<PixelPoint> points;  // line kinds (two for lines and pointers)
    int32_t iconic = 0;
    int32_t font[13] = {};           // height, width, escapement, orientation, weight, then 8 bytes
    std::string faceName;
    std::string text;                // label and note text (line feeds as line feeds), picture file
    std::string stampName;           // stamp
    bool pointsBounded = false;      // more points than maxPoints were offered

    // Nullopt for a tag that names no kind.
    static std::optional<AnnotationRecord> read(const StoredRecord& record);
    StoredRecord write() const;

    // Bounds of the points (line kinds) or the box, in pixels: left, top, right, bottom.
    void bounds(int32_t& l, int32_t& t, int32_t& r, int32_t& b) const;
    bool isNodeKind() const { return kind == Kind::Polyline || kind == Kind::Freehand || kind == Kind::Polygon; }
    bool isLineKind() const { return kind == Kind::Line || kind == Kind::Pointer || isNodeKind(); }
};

const char* tagOf(Kind kind);
