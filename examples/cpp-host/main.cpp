// A host of Vellum in C++: library objects held by RAII owners, a container file saved and
// loaded, a 1-bit scanned page filled a row at a time, and the annotations burnt into it.
// Exit status 0 when the page holds the burnt line and nothing leaked.
#include <vellum/annotation.h>
#include <vellum/host.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace {

struct WindowDeleter {
    void operator()(VellumWindow* window) const { vellum_window_destroy(window); }
};
struct BitmapDeleter {
    void operator()(VellumBitmap* bitmap) const { vellum_bitmap_destroy(bitmap); }
};

// One layer for the length of a scope.
class Layer {
public:
    Layer(int32_t key, VellumWindow* window) : key_(key) { InitAnnotation(key, window, 0, nullptr, 0, ""); }
    ~Layer() { DestroyAnnotation(key_); }
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;
    int32_t key() const { return key_; }

private:
    int32_t key_;
};

std::string lastError()
{
    const char* message = nullptr;
    vellum_last_error(&message);
    return message ? message : "";
}

} // namespace

int main(int argc, char** argv)
{
    const std::string file = argc > 1 ? argv[1] : (std::filesystem::temp_directory_path() / "cpp-host.vlm").string();
    int status = 0;
    {
        std::unique_ptr<VellumWindow, WindowDeleter> window(vellum_window_create(640, 480, 0));
        Layer layer(7, window.get());
        CreateLine(layer.key(), 10, 100, 600, 100, 5, 0, 0x000000);
        if (SaveAnnotation(layer.key(), 0, file.c_str()) < 0) {
            std::fprintf(stderr, "cpp-host: %s\n", lastError().c_str());
            return 1;
        }
        ClearAnnotation(layer.key());
        if (LoadAnnotation(layer.key(), 0, file.c_str()) != 1) {
            std::fprintf(stderr, "cpp-host: %s: %s\n", file.c_str(), lastError().c_str());
            return 1;
        }

        // A bilevel page as a scanner gives it, copied in row by row: white with a grey
        // (every other pixel black) band at the top.
        std::unique_ptr<VellumBitmap, BitmapDeleter> page(vellum_bitmap_create(640, 480, 1));
        int32_t width = 0, height = 0, stride = 0;
        uint8_t* rows = vellum_bitmap_mono_rows(page.get(), &width, &height, &stride);
        for (int32_t y = 0; y < height; ++y)
            std::memset(rows + static_cast<size_t>(y) * stride, y < 20 ? 0xAA : 0xFF, static_cast<size_t>(stride));
        HardDrawAnnotation(layer.key(), page.get());
        // A burn that ran out of memory part way lacks annotations.
        if (vellum_last_error(nullptr) == VELLUM_ERROR_NO_MEMORY) {
            std::fprintf(stderr, "cpp-host: the annotations could not all be burnt: out of memory\n");
            status = 1;
        }

        const bool burnt = (rows[100 * stride + 40] == 0x00) && (rows[200 * stride + 40] == 0xFF);
        if (!burnt) {
            std::fprintf(stderr, "cpp-host: the line was not burnt into the page\n");
            status = 1;
        }
    }
    std::filesystem::remove(file);
    if (vellum_live_objects() != 0) {
        std::fprintf(stderr, "cpp-host: platform objects leaked\n");
        status = 1;
    }
    if (status == 0)
        std::printf("cpp-host: the line is burnt into the 1-bit page\n");
    return status;
}
