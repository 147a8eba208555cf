/*
 * Collects readable remarks on one annotation from its already read fields. Only the picture check
 * goes to the file system; the others compare values, and one annotation can gather several
 * remarks.
 */
#include "RecordWarnings.h"

#include "ByteText.h"
#include "PicturePath.h"

#include <cstdio>

namespace {

// A stamp is left out, since its fields hold a position and no size.
bool hasBox(std::string_view kind)
{
    return kind == "rectangle" || kind == "ellipse" || kind == "hilite" || kind == "image" || kind == "label"
        || kind == "notes";
}

bool hasPointCount(std::string_view kind) { return kind == "polyline" || kind == "freehand" || kind == "polygon"; }

std::string hex(uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", value);
    return text;
}

} // namespace

std::vector<std::string> RecordWarnings::of(const ListedAnnotation& annotation, const std::string& container)
{
    std::vector<std::string> warnings;
    const RecordFields& f = annotation.fields;
    if (annotation.index < 0)
        return warnings;
    if (hasBox(f.kind)) {
        // 64 bits keep the sign right: from 2000000000 to -2000000000 the width is -4000000000,
        // beyond int32_t.
        const int64_t width = int64_t{f.right} - f.left, height = int64_t{f.bottom} - f.top;
        if (width < 0)
            warnings.push_back("a negative width (" + std::to_string(width) + ")");
        if (height < 0)
            warnings.push_back("a negative height (" + std::to_string(height) + ")");
    }
    for (const auto& [name, value] : f.colors)
        if (value > 0xFFFFFFu)
            warnings.push_back("the " + name + " colour " + hex(value) + " is above 0xFFFFFF");
    // A record refused for its header has 0 in both counts and so raises no remark here.
    if (hasPointCount(f.kind) && f.declaredPoints != f.pointsHeld)
        warnings.push_back("a count of " + std::to_string(f.declaredPoints) + " points, but "
                           + std::to_string(f.pointsHeld) + " given"
                           + (f.pointsHeld > f.declaredPoints ? " (those past the count are not drawn)" : ""));
    // An empty name is reported too, as resolve() finds nothing for it.
    if (f.kind == "image" && !PicturePath::resolve(f.text, container))
        warnings.push_back("the picture \"" + ByteText::toUtf8(f.text) + "\" is not found (from "
                           + PicturePath::folderOf(container) + ", nor beside the container by its name)");
    return warnings;
}
