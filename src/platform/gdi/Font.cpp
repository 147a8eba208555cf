/*
 * Binds a record to the shared instance that FontInstance::get returns for it; metrics and family
 * queries just forward there.
 */
#include "platform/gdi/Font.h"

#include <cstring>

#include "platform/gdi/FontInstance.h"

namespace vellum::gdi {

Font::Font() : instance_(FontInstance::get(logFont_)) {}

Font::Font(const LogFont& logFont) : logFont_(logFont), instance_(FontInstance::get(logFont)) {
    logFont_.faceName[31] = 0;
}

Font::Font(Stock) : token_(ObjectKind::Font, LiveToken::Stock{}), instance_(FontInstance::get(logFont_)) {}

Font::~Font() = default;
Font::Font(Font&&) noexcept = default;
Font& Font::operator=(Font&&) noexcept = default;

const Font& Font::stockDefault() {
    static const Font font{Stock{}};
    return font;
}

// A moved-from font has no instance, so it yields default metrics instead of dereferencing null.
TextMetrics Font::metrics() const { return instance_ ? instance_->metrics() : TextMetrics{}; }

std::string Font::resolvedFamily() const { return instance_ ? instance_->family() : std::string(); }

}  // namespace vellum::gdi
