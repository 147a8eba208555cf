#pragma once
// What the bridge's tests share: a scratch folder, containers made through libvellum's
// creation functions, plain pages as pictures, running tools, reading a PDF with qpdf.
#include <vellum-pdf/pdf.h>
#include <vellum/annotation.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace pdftest {

namespace fs = std::filesystem;

// A folder of its own for one test, removed afterwards.
class Scratch {
public:
    Scratch();
    ~Scratch();
    fs::path operator/(const std::string& name) const { return path_ / name; }

private:
    fs::path path_;
};

// A layer on a window nobody sees; destroyed with its owner.
class TestLayer {
public:
    TestLayer();
    ~TestLayer();
    int32_t key() const { return 7; }
    // The layer saved as `page` of a container string (in memory form), added to `container`.
    void saveTo(std::string& container, uint32_t page) const;

private:
    VellumWindow* window_;
};

// One annotation of every kind, every pen style, fill mode and hatch, and accented text.
void addEveryKind(int32_t key);
// Two pages: every kind on page 1 behind one hatched rectangle on page 0.
std::string everyKindContainer();
// Only the geometric kinds, spread over a page of 600 by 400 pixels.
void addGeometricKinds(int32_t key);

// What an import gave: its result, the last error, the container (taken over and released).
struct Import {
    int32_t result = 0;
    int32_t error = 0;
    std::string reason, container;
    VellumPdfImportReport report{};
    static Import of(int32_t result, char* container, const VellumPdfImportReport& report);
};

// A letter-size page whose annotations are given as PDF source, written through qpdf.
void writeAnnotatedPdf(const fs::path& path, const std::vector<std::string>& annotations, int rotate = 0);
void writeWhitePng(const fs::path& path, int width, int height, int dpi);
// A multi-page black and white TIFF, CCITT G4, at `dpi`.
void writeBilevelTiff(const fs::path& path, int width, int height, int dpi, int pages);
std::string bytesOf(const fs::path& path);
void writeBytes(const fs::path& path, const std::string& bytes);

// Exit status and standard output of a shell command.
int run(const std::string& command, std::string* out = nullptr);
std::string quote(const fs::path& path);
// "" when qpdf --check finds no error (nor a wrong password), else its report.
std::string qpdfCheck(const fs::path& pdf, const char* password = nullptr);

struct Rgb {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels; // 0x00RRGGBB
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};
Rgb readPng(const fs::path& path);
// The burn of a container page into a white page of this size, as HardDrawAnnotation does.
Rgb burn(const std::string& container, uint32_t page, int width, int height);

} // namespace pdftest
