/*
 * Keeps the font description's face name within its array, makes the font from the description and
 * scales the description for a zoom; a changed description reaches the font only through MakeFont.
 */
#include "text/TextFields.h"

#include "objects/ViewMapping.h"
#include "platform/kernel/CodePage.h"

#include <algorithm>
#include <cstring>

namespace vellum {

void TextFields::SetFaceName(std::string_view name)
{
    size_t length = 0;
    // The cast keeps bytes from 0x80 up, negative where char is signed, from counting as control
    // characters.
    while (length < name.size() && static_cast<unsigned char>(name[length]) >= 0x20)
        ++length;
    length = kernel::fittingLength(name.substr(0, length), maxFaceName);
    std::memset(fontDescription.faceName, 0, sizeof fontDescription.faceName);
    if (length > 0)
        std::memcpy(fontDescription.faceName, name.data(), length);
}

std::string_view TextFields::FaceName() const
{
    const char* face = fontDescription.faceName;
    return std::string_view(face, strnlen(face, maxFaceName));
}

void TextFields::MakeFont()
{
    fontDescription.faceName[maxFaceName] = '\0';
    font = gdi::Font(fontDescription);
}

namespace {

int32_t scaleSize(int32_t size, double zoom)
{
    // A height of -13 gives -26 at zoom 2; at zoom 0.05 it gives -0.65, which truncates to 0 and
    // is returned as -1.
    const int32_t scaled = truncToInt32(size * zoom);
    if (size != 0 && scaled == 0)
        return size > 0 ? 1 : -1;
    return scaled;
}

} // namespace

gdi::LogFont TextFields::ScaledDescription(double zoom) const
{
    gdi::LogFont scaled = fontDescription;
    scaled.height = scaleSize(fontDescription.height, zoom);
    scaled.width = scaleSize(fontDescription.width, zoom);
    return scaled;
}

} // namespace vellum
