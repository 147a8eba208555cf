// A face at one size with its metrics and a cache of rendered glyphs, shared by every Font
// made from an equal record. Glyphs are rendered without antialiasing, so text has the
// same pixels on 1-bit and 32-bit surfaces.
#pragma once

#include "platform/kernel/CodePage.h"
#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/gdi/Font.h"
#include "platform/gdi/LayoutCache.h"

namespace vellum::gdi {

// One run of set pixels in a glyph row, in columns from the bitmap origin; to exclusive.
struct GlyphRun {
    int32_t from = 0;
    int32_t to = 0;
};

struct Glyph {
    int32_t advance = 0;     // in measuring
    int32_t penAdvance = 0;  // in drawing: hinted for monochrome, it may differ by a pixel or two
    int32_t left = 0;  // bitmap origin relative to the pen position and the baseline
    int32_t top = 0;   // rows above the baseline
    int32_t width = 0;
    int32_t rows = 0;
    int32_t pitch = 0;
    std::vector<uint8_t> bits;  // 1 bit per pixel, most significant first
    // The same pixels as runs, so that a row is painted run by run instead of bit by bit:
    // row r's runs are runs[rowRuns[r]] up to runs[rowRuns[r + 1]].
    std::vector<GlyphRun> runs;
    std::vector<uint32_t> rowRuns;
};

class FontInstance {
public:
    ~FontInstance();
    FontInstance(const FontInstance&) = delete;
    FontInstance& operator=(const FontInstance&) = delete;

    // Never null: without any usable face the instance measures every character as zero
    // wide and draws nothing.
    static std::shared_ptr<FontInstance> get(const LogFont& logFont);

    const TextMetrics& metrics() const { return metrics_; }
    const std::string& family() const { return family_; }

    // The glyph of a byte of the texts' code page (rendered on first use); in UTF-8, of
    // an ASCII byte.
    const Glyph& glyph(uint8_t byte) {
        if (const Glyph* cached = glyphs_[byte].load(std::memory_order_acquire)) return *cached;
        return renderOnce(byte);
    }
    int32_t advance(uint8_t byte) { return glyph(byte).advance; }
    // The glyph of the character that starts `text` (`length` > 0 bytes left) and in
    // `bytes` how many bytes it takes: one in a single-byte code page, its sequence in
    // UTF-8, where a malformed byte is a character of its own.
    const Glyph& glyphAt(const char* text, size_t length, size_t& bytes) {
        if (!multiByte_ || static_cast<unsigned char>(*text) < 0x80) {
            bytes = 1;
            return glyph(static_cast<uint8_t>(*text));
        }
        return multiByteGlyph(text, length, bytes);
    }
    // The bytes of the character that starts `text`.
    size_t characterLength(const char* text, size_t length) {
        if (!multiByte_ || static_cast<unsigned char>(*text) < 0x80) return 1;
        return sequenceLength(text, length);
    }
    int32_t textWidth(const char* text, size_t length);

    int32_t underlinePosition() const { return underlinePosition_; }  // its top row, rows below the baseline
    int32_t underlineThickness() const { return underlineThickness_; }
    int32_t strikeOutPosition() const { return strikeOutPosition_; }  // its top row, rows above the baseline
    int32_t strikeOutThickness() const { return strikeOutThickness_; }
    bool underline() const { return underline_; }
    bool strikeOut() const { return strikeOut_; }
    // The layouts of texts drawn with this instance, which depend on nothing else.
    LayoutCache& layouts() { return layouts_; }

private:
    FontInstance() = default;
    void open(const LogFont& logFont);
    const Glyph& renderOnce(uint8_t byte);
    const Glyph& multiByteGlyph(const char* text, size_t length, size_t& bytes);
    static size_t sequenceLength(const char* text, size_t length);
    void render(char32_t character, Glyph& out);  // under mutex_
    // A face of the same size that has `character`, for one the font's face lacks; null
    // when none has it. Under mutex_ and the library's mutex.
    void* fallbackFace(char32_t character);

    struct FaceHandle;
    FaceHandle* face_ = nullptr;
    std::mutex mutex_;
    std::array<std::atomic<const Glyph*>, 256> glyphs_{};  // published once, owned by owned_
    std::array<std::unique_ptr<Glyph>, 256> owned_;
    std::unordered_map<char32_t, std::unique_ptr<Glyph>> wide_;  // UTF-8 beyond ASCII, under mutex_
    // The glyphs of wide_ in the basic plane, read without the mutex: a page of 256
    // characters at a time, each page and entry published once.
    struct GlyphPage {
        std::array<std::atomic<const Glyph*>, 256> glyphs{};
    };
    std::array<std::atomic<GlyphPage*>, 256> widePages_{};
    std::vector<std::unique_ptr<GlyphPage>> ownedPages_;  // under mutex_
    // Faces for characters the font's lacks, by file and index (null: the file did not
    // open); each closes itself. Under mutex_.
    std::map<std::string, std::shared_ptr<FaceHandle>> fallbacks_;
    bool multiByte_ = false;
    bool bold_ = false, italic_ = false;
    uint32_t xppem_ = 0, yppem_ = 0;
    TextMetrics metrics_;
    std::string family_;
    LayoutCache layouts_;
    bool synthBold_ = false;
    bool synthItalic_ = false;
    const kernel::CodePage* codePage_ = &kernel::CodePage::get(kernel::CodePage::windows1252);
    bool underline_ = false;
    bool strikeOut_ = false;
    int32_t underlinePosition_ = 1;
    int32_t underlineThickness_ = 1;
    int32_t strikeOutPosition_ = 0;
    int32_t strikeOutThickness_ = 1;
};

}  // namespace vellum::gdi
