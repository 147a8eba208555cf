#include "platform/gdi/FontInstance.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "platform/gdi/Cp1252.h"
#include "platform/gdi/FaceResolver.h"

namespace vellum::gdi {
namespace {

// Cell height of a record whose height is 0.
constexpr int32_t kDefaultCellHeight = 16;
constexpr int32_t kLargestPixelSize = 4096;

std::mutex& libraryMutex() {
    static std::mutex m;
    return m;
}

// Called with libraryMutex held. A failed initialisation is remembered as null and not retried.
FT_Library library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) l = nullptr;
        return l;
    }();
    return lib;
}

std::string cacheKey(const LogFont& lf) {
    char name[32];
    std::memcpy(name, lf.faceName, 31);
    name[31] = 0;
    std::string key(name);
    for (char& c : key) c = char(std::tolower(uint8_t(c)));
    key += '|' + std::to_string(lf.height) + '|' + std::to_string(lf.width) + '|' +
           std::to_string(lf.weight >= 600) + std::to_string(lf.italic != 0) + std::to_string(lf.underline != 0) +
           std::to_string(lf.strikeOut != 0);
    // Glyphs are cached by byte: the same font in another code page is another instance.
    key += '|' + std::to_string(kernel::textCodePage().number());
    return key;
}

// The runs of set bits of every row of a rendered glyph.
void buildRuns(Glyph& glyph) {
    // One entry more than there are rows, so that the end of the last row can be read as rowRuns[r
    // + 1].
    glyph.rowRuns.assign(size_t(glyph.rows) + 1, 0);
    for (int32_t r = 0; r < glyph.rows; ++r) {
        const uint8_t* bits = glyph.bits.data() + size_t(r) * size_t(glyph.pitch);
        // Column 10 is in byte 1 under mask 0x20.
        auto set = [bits](int32_t col) { return (bits[col >> 3] & (0x80u >> (col & 7))) != 0; };
        for (int32_t col = 0; col < glyph.width;) {
            if (!set(col)) {
                ++col;
                continue;
            }
            int32_t start = col;
            while (col < glyph.width && set(col)) ++col;
            // The end is exclusive: a row byte of 0x6C gives the runs 1 to 3 and 4 to 6.
            glyph.runs.push_back(GlyphRun{start, col});
        }
        glyph.rowRuns[size_t(r) + 1] = uint32_t(glyph.runs.size());
    }
}

}  // namespace

struct FontInstance::FaceHandle {
    FT_Face face = nullptr;
};

FontInstance::~FontInstance() {
    std::lock_guard<std::mutex> lock(libraryMutex());
    fallbacks_.clear();
    if (face_) {
        FT_Done_Face(face_->face);
        delete face_;
    }
}

std::shared_ptr<FontInstance> FontInstance::get(const LogFont& logFont) {
    // Made before the cache, so that it outlives the instances the cache releases at exit.
    libraryMutex();
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<FontInstance>> cache;
    constexpr size_t kCacheLimit = 64;
    std::string key = cacheKey(logFont);
    // Held while the face is opened too, so two threads asking for equal records cannot open it
    // twice.
    std::lock_guard<std::mutex> lock(mutex);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::shared_ptr<FontInstance> instance(new FontInstance());
    instance->open(logFont);
    if (cache.size() >= kCacheLimit) cache.clear();  // fonts in use keep their instance
    cache.emplace(key, instance);
    return instance;
}

void FontInstance::open(const LogFont& lf) {
    codePage_ = &kernel::textCodePage();
    multiByte_ = codePage_->isUtf8();
    bool bold = lf.weight >= 600;
    bool italic = lf.italic != 0;
    bold_ = bold, italic_ = italic;
    underline_ = lf.underline != 0;
    strikeOut_ = lf.strikeOut != 0;
    metrics_.weight = lf.weight == 0 ? 400 : std::clamp(lf.weight, 1, 1000);
    char name[32];
    std::memcpy(name, lf.faceName, 31);
    name[31] = 0;
    ResolvedFace resolved;
    if (!FaceResolver::resolve(Cp1252::toUtf8(name), bold, italic, resolved)) return;
    std::lock_guard<std::mutex> lock(libraryMutex());
    FT_Library lib = library();
    if (!lib) return;
    FT_Face face = nullptr;
    if (FT_New_Face(lib, resolved.file.c_str(), resolved.index, &face) != 0 || !face) return;
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
        FT_Done_Face(face);
        return;
    }
    family_ = resolved.family;
    synthBold_ = bold && !resolved.bold;
    synthItalic_ = italic && !resolved.italic;

    double upem = face->units_per_EM;
    double ascender = face->ascender, descender = -double(face->descender);
    double avgWidth = upem / 2;
    double strikePos = upem * 0.26, strikeSize = upem / 20;
    if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2)); os2 && os2->version != 0xFFFF) {
        if (os2->usWinAscent + os2->usWinDescent > 0) {
            ascender = os2->usWinAscent;
            descender = os2->usWinDescent;
        }
        if (os2->xAvgCharWidth > 0) avgWidth = os2->xAvgCharWidth;
        strikePos = os2->yStrikeoutPosition;
        strikeSize = os2->yStrikeoutSize;
    }
    if (ascender + descender <= 0) ascender = upem * 0.9, descender = upem * 0.2;
    // Negative heights give the em (character) height; positive ones the cell height, met
    // by the largest em whose cell, rounded, does not exceed it.
    double cell = ascender + descender;
    double wanted = lf.height == 0 ? kDefaultCellHeight : std::abs(double(lf.height));
    long em = std::clamp(lf.height < 0 ? std::lround(wanted) : std::lround(wanted * upem / cell), 1L,
                         long(kLargestPixelSize));
    if (lf.height >= 0)
        while (em > 1 && std::lround(double(em) * cell / upem) > long(wanted)) --em;
    int32_t yppem = int32_t(em);
    int32_t xppem = yppem;
    if (lf.width > 0) xppem = int32_t(std::clamp(std::lround(lf.width * upem / avgWidth), 1L, long(kLargestPixelSize)));
    if (lf.width < 0) xppem = int32_t(std::clamp(std::lround(-double(lf.width) * upem / avgWidth), 1L, long(kLargestPixelSize)));
    if (FT_Set_Pixel_Sizes(face, FT_UInt(xppem), FT_UInt(yppem)) != 0) {
        FT_Done_Face(face);
        return;
    }
    xppem_ = uint32_t(xppem), yppem_ = uint32_t(yppem);
    face_ = new FaceHandle{face};
    double scale = yppem / upem, xscale = xppem / upem;
    metrics_.ascent = int32_t(std::lround(ascender * scale));
    metrics_.descent = int32_t(std::lround(descender * scale));
    metrics_.height = metrics_.ascent + metrics_.descent;
    // The leading is rounded from FreeType's 26.6 scaled value, not from the exact product.
    auto scaled26 = [](long units, FT_Fixed scale16) { return int32_t((FT_MulFix(units, scale16) + 32) >> 6); };
    metrics_.internalLeading = std::max(0, scaled26(long(ascender + descender - upem), face->size->metrics.y_scale));
    metrics_.externalLeading = 0;
    if (auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA))) {
        double gap = hhea->Line_Gap - ((ascender + descender) - (hhea->Ascender - hhea->Descender));
        metrics_.externalLeading = std::max(0, int32_t(std::lround(gap * scale)));
    }
    metrics_.averageCharWidth = std::max(1, int32_t(std::lround(avgWidth * xscale)));
    // The widest glyph box of the face, as the platform reports it.
    metrics_.maxCharWidth = std::max(1, int32_t(std::lround(double(face->bbox.xMax - face->bbox.xMin) * xscale)));
    // Bars are placed as the platform places them: their thickness and their middle's height
    // over the baseline, each scaled by the em's scale in 16.16 fixed point and rounded
    // (halves upwards, also below the baseline), the top row half the thickness above the
    // middle.
    const double barScale = std::round(scale * 65536.0) / 65536.0;  // a 16.16 scale
    auto scaled = [barScale](double units) { return int32_t(std::floor(units * barScale + 0.5)); };
    double underlineSize = face->underline_thickness, underlineAt = face->underline_position + underlineSize / 2;
    if (auto* post = static_cast<TT_Postscript*>(FT_Get_Sfnt_Table(face, FT_SFNT_POST)))
        underlineSize = post->underlineThickness, underlineAt = post->underlinePosition;
    underlineThickness_ = std::max(1, scaled(underlineSize));
    underlinePosition_ = -scaled(underlineAt) - underlineThickness_ / 2;
    strikeOutThickness_ = std::max(1, scaled(strikeSize));
    strikeOutPosition_ = scaled(strikePos) + strikeOutThickness_ / 2;
}

const Glyph& FontInstance::renderOnce(uint8_t byte) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (const Glyph* cached = glyphs_[byte].load(std::memory_order_acquire)) return *cached;
    std::unique_ptr<Glyph>& slot = owned_[byte];
    slot = std::make_unique<Glyph>();
    render(codePage_->toUnicode(byte), *slot);
    glyphs_[byte].store(slot.get(), std::memory_order_release);
    return *slot;
}

size_t FontInstance::sequenceLength(const char* text, size_t length) {
    size_t at = 0;
    char32_t character = 0;
    kernel::nextUtf8(std::string_view(text, length), at, character);
    return std::max<size_t>(at, 1);
}

const Glyph& FontInstance::multiByteGlyph(const char* text, size_t length, size_t& bytes) {
    size_t at = 0;
    char32_t character = 0;
    kernel::nextUtf8(std::string_view(text, length), at, character);
    bytes = std::max<size_t>(at, 1);
    const bool basic = character < 0x10000;
    if (basic)
        if (const GlyphPage* page = widePages_[character >> 8].load(std::memory_order_acquire))
            if (const Glyph* cached = page->glyphs[character & 0xFF].load(std::memory_order_acquire)) return *cached;
    std::lock_guard<std::mutex> lock(mutex_);
    std::unique_ptr<Glyph>& slot = wide_[character];
    if (!slot) {
        slot = std::make_unique<Glyph>();
        render(character, *slot);
    }
    if (basic) {
        GlyphPage* page = widePages_[character >> 8].load(std::memory_order_relaxed);
        if (!page) {
            page = ownedPages_.emplace_back(std::make_unique<GlyphPage>()).get();
            widePages_[character >> 8].store(page, std::memory_order_release);
        }
        page->glyphs[character & 0xFF].store(slot.get(), std::memory_order_release);
    }
    return *slot;
}

void* FontInstance::fallbackFace(char32_t character) {
    ResolvedFace resolved;
    // Control characters draw as the face's own missing glyph, as they always did.
    const bool control = character < 0x20 || (character >= 0x7F && character < 0xA0);
    if (control || !FaceResolver::resolveFor(character, family_, bold_, italic_, resolved)) return nullptr;
    const std::string key = resolved.file + '#' + std::to_string(resolved.index);
    auto found = fallbacks_.find(key);
    if (found == fallbacks_.end()) {
        FT_Face face = nullptr;
        std::shared_ptr<FaceHandle> handle;
        if (library() && FT_New_Face(library(), resolved.file.c_str(), resolved.index, &face) == 0 && face) {
            handle.reset(new FaceHandle{face}, [](FaceHandle* h) {
                FT_Done_Face(h->face);
                delete h;
            });
            if (!FT_IS_SCALABLE(face) || FT_Set_Pixel_Sizes(face, xppem_, yppem_) != 0) handle.reset();
        }
        found = fallbacks_.emplace(key, std::move(handle)).first;
    }
    return found->second ? found->second->face : nullptr;
}

void FontInstance::render(char32_t character, Glyph& out) {
    if (!face_) return;
    std::lock_guard<std::mutex> libLock(libraryMutex());
    FT_Face face = face_->face;
    FT_UInt index = FT_Get_Char_Index(face, character);
    // A character the face lacks comes from a face that has it, as GTK does.
    if (index == 0) {
        if (auto* other = static_cast<FT_Face>(fallbackFace(character))) {
            if (const FT_UInt otherIndex = FT_Get_Char_Index(other, character)) face = other, index = otherIndex;
        }
    }
    // Text is measured with the advances hinted for the normal target, and drawn with the
    // pixels and advances hinted for monochrome rendering, as the platform does.
    FT_GlyphSlot g = face->glyph;
    for (FT_Int32 target : {FT_LOAD_DEFAULT, FT_LOAD_TARGET_MONO}) {
        if (FT_Load_Glyph(face, index, target) != 0) return;
        if (synthItalic_ && g->format == FT_GLYPH_FORMAT_OUTLINE) FT_GlyphSlot_Oblique(g);
        if (synthBold_) FT_GlyphSlot_Embolden(g);
        (target == FT_LOAD_DEFAULT ? out.advance : out.penAdvance) = int32_t((g->advance.x + 32) >> 6);
    }
    if (g->format == FT_GLYPH_FORMAT_OUTLINE) {
        // The bitmap spans every pixel the outline's box touches, as the platform's does;
        // FreeType's own rendering rounds a box's edges to the nearest pixel and cuts off
        // what a small glyph sets beyond them.
        FT_BBox box;
        FT_Outline_Get_CBox(&g->outline, &box);
        auto floor64 = [](FT_Pos v) { return v & ~FT_Pos(63); };
        auto ceil64 = [](FT_Pos v) { return (v + 63) & ~FT_Pos(63); };
        // The platform cuts glyphs to the font's cell: nothing above the ascent or below the
        // descent (an accent or a descender of a small size, whose rounded cell is short).
        const FT_Pos left = floor64(box.xMin), right = ceil64(box.xMax);
        const FT_Pos bottom = std::max<FT_Pos>(floor64(box.yMin), -FT_Pos(metrics_.descent) * 64);
        const FT_Pos top = std::min<FT_Pos>(ceil64(box.yMax), FT_Pos(metrics_.ascent) * 64);
        const FT_Pos width = (right - left) >> 6, rows = (top - bottom) >> 6;
        if (width <= 0 || rows <= 0 || width > kLargestPixelSize * 4 || rows > kLargestPixelSize * 4) return;
        out.left = int32_t(left >> 6);
        out.top = int32_t(top >> 6);
        out.width = int32_t(width);
        out.rows = int32_t(rows);
        out.pitch = int32_t((width + 7) / 8);
        out.bits.assign(size_t(out.pitch) * size_t(rows), 0);
        FT_Bitmap target{};
        target.rows = unsigned(rows);
        target.width = unsigned(width);
        target.pitch = out.pitch;
        target.buffer = out.bits.data();
        target.num_grays = 2;
        target.pixel_mode = FT_PIXEL_MODE_MONO;
        FT_Outline_Translate(&g->outline, -left, -bottom);
        if (FT_Outline_Get_Bitmap(library(), &g->outline, &target) != 0) {
            out.width = out.rows = out.pitch = 0;
            out.bits.clear();
            return;
        }
        buildRuns(out);
        return;
    }
    if (FT_Render_Glyph(g, FT_RENDER_MODE_MONO) != 0) return;
    const FT_Bitmap& bm = g->bitmap;
    if (bm.pixel_mode != FT_PIXEL_MODE_MONO || bm.width == 0 || bm.rows == 0) return;
    out.left = g->bitmap_left;
    out.top = g->bitmap_top;
    out.width = int32_t(bm.width);
    out.rows = int32_t(bm.rows);
    out.pitch = int32_t((bm.width + 7) / 8);
    out.bits.resize(size_t(out.pitch) * bm.rows);
    for (unsigned r = 0; r < bm.rows; ++r) {
        const uint8_t* src = bm.buffer + std::ptrdiff_t(r) * bm.pitch;
        std::memcpy(out.bits.data() + size_t(r) * size_t(out.pitch), src, size_t(out.pitch));
    }
    buildRuns(out);
}

int32_t FontInstance::textWidth(const char* text, size_t length) {
    int64_t width = 0;
    for (size_t i = 0, bytes = 1; i < length; i += bytes) width += glyphAt(text + i, length - i, bytes).advance;
    return int32_t(std::min<int64_t>(width, INT32_MAX));
}

}  // namespace vellum::gdi
