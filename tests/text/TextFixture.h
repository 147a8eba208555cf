#pragma once
// The object fixture with what the text kinds' tests look at: colours counted in regions
// of the window (fonts may differ between machines, so text is checked by where its ink
// lies, not by glyph shapes), and files in a private folder.
#include "objects/ObjectFixture.h"

#include "platform/gdi/Bitmap.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace vellum::test {

class TextFixture : public ObjectFixture {
protected:
    static constexpr gdi::ColorRef white = 0xFFFFFF;
    static constexpr gdi::ColorRef black = 0x000000;
    static constexpr gdi::ColorRef yellow = 0x00FFFF;

    void SetUp() override
    {
        ObjectFixture::SetUp();
        files_ = settingsDir_ + "/files";
        std::filesystem::create_directories(files_);
    }

    // Pixels of `color` in [left, right) x [top, bottom) of a bitmap.
    static int count(const gdi::Bitmap& b, const gdi::Rect& r, gdi::ColorRef color)
    {
        int n = 0;
        for (int32_t y = std::max(0, r.top); y < std::min(b.height(), r.bottom); ++y)
            for (int32_t x = std::max(0, r.left); x < std::min(b.width(), r.right); ++x)
                n += b.pixel(x, y) == color;
        return n;
    }
    int count(const gdi::Rect& r, gdi::ColorRef color) { return count(surface(), r, color); }

    // The smallest rectangle holding every pixel of `color` inside `r` (empty: none).
    static gdi::Rect inkBounds(const gdi::Bitmap& b, const gdi::Rect& r, gdi::ColorRef color)
    {
        gdi::Rect ink{r.right, r.bottom, r.left, r.top};
        for (int32_t y = std::max(0, r.top); y < std::min(b.height(), r.bottom); ++y)
            for (int32_t x = std::max(0, r.left); x < std::min(b.width(), r.right); ++x)
                if (b.pixel(x, y) == color) {
                    ink.left = std::min(ink.left, x);
                    ink.top = std::min(ink.top, y);
                    ink.right = std::max(ink.right, x + 1);
                    ink.bottom = std::max(ink.bottom, y + 1);
                }
        return ink;
    }
    gdi::Rect inkBounds(const gdi::Rect& r, gdi::ColorRef color) { return inkBounds(surface(), r, color); }

    std::string filePath(const std::string& name) const { return files_ + "/" + name; }
    void writeFile(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(filePath(name), std::ios::binary) << bytes;
    }
    std::string readFile(const std::string& name) const
    {
        std::ifstream in(filePath(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::string files_;
};

} // namespace vellum::test
