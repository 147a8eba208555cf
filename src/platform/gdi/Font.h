// A font made from a LOGFONT record, rendered with FreeType.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/gdi/LiveObjects.h"
#include "platform/gdi/Types.h"

namespace vellum::gdi {

struct LogFont {
    int32_t height = 0;  // < 0: character height, > 0: cell height, 0: default size
    int32_t width = 0;   // average character width, 0: the face's own proportions
    int32_t escapement = 0;
    int32_t orientation = 0;
    int32_t weight = 0;  // 0 or 400 normal, >= 600 bold
    uint8_t italic = 0;
    uint8_t underline = 0;
    uint8_t strikeOut = 0;
    uint8_t charSet = 0;
    uint8_t outPrecision = 0;
    uint8_t clipPrecision = 0;
    uint8_t quality = 0;
    uint8_t pitchAndFamily = 0;
    char faceName[32] = {};  // at most 31 characters; need not be terminated
};

struct TextMetrics {
    int32_t height = 0;  // ascent + descent
    int32_t ascent = 0;
    int32_t descent = 0;
    int32_t internalLeading = 0;
    int32_t externalLeading = 0;
    int32_t averageCharWidth = 0;
    int32_t maxCharWidth = 0;
    int32_t weight = 400;
};

class FontInstance;  // shared face, size and glyph cache (internal)

// A face that does not exist falls back to a default face ("Arial" and the other common
// names resolve through fontconfig to metric-compatible faces). Weight >= 600 asks for a
// bold face, italic for an italic one (both synthesised when the family has none);
// underline and strike-out draw bars. Escapement and orientation are kept but text is
// drawn horizontally; character set, precisions, quality and pitch are kept but glyphs are
// always rendered without antialiasing (exact pixels on 1-bit and 32-bit surfaces).
class Font {
public:
    Font();  // empty state: the default font
    explicit Font(const LogFont& logFont);
    ~Font();
    Font(Font&&) noexcept;
    Font& operator=(Font&&) noexcept;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    static const Font& stockDefault();

    const LogFont& logFont() const { return logFont_; }
    TextMetrics metrics() const;
    std::string resolvedFamily() const;  // the family fontconfig chose; empty without a face
    const std::shared_ptr<FontInstance>& instance() const { return instance_; }

private:
    struct Stock {};
    explicit Font(Stock);

    LiveToken token_{ObjectKind::Font};
    LogFont logFont_;
    std::shared_ptr<FontInstance> instance_;
};

}  // namespace vellum::gdi
