#pragma once
// The content of an appearance stream for the geometric kinds, in page pixels (the stream
// starts with the page frame's matrix), drawn as the library's burn draws them: strokes
// along pixel centres, the one-pixel pens' dash runs, hatches in the burn's 8 by 8 cells
// on the page's own pixel grid, the pointer's head, the highlight multiplied into the page.
#include "AnnotationRecord.h"

#include <string>

struct VectorAppearance {
    std::string content;
    bool multiply = false;   // needs the ExtGState /VlmMultiply
    bool hatched = false;    // needs the tiling pattern /VlmHatch
    int hatch = 0;           // its hatch style 0..5
    uint32_t hatchColor = 0, hatchBack = 0;
    bool hatchOpaque = false;

    static VectorAppearance of(const AnnotationRecord& record);
    // Half the drawn width beyond the geometry, in pixels, for the annotation's rectangle.
    static int32_t reach(const AnnotationRecord& record);
    // The dash runs of a pen style in pixels ("" for a solid pen), as a "d" operand array.
    static std::string dashArray(int penStyle, double scale);
    // The 8 by 8 hatch cell of a style as a pattern's content.
    static std::string hatchCell(int hatch);
};

std::string colorOperands(uint32_t color); // "r g b" of 0x00BBGGRR
