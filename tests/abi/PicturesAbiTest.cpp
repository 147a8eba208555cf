// Images and rubber stamps as a host sees them through libvellum.so: the reader modules
// found beside the library, the chooser and the stamp dialogs answered by the script,
// the records saved and read back.
#include "FrameAbiSupport.h"

#include <cstdio>

namespace abi_test {
namespace {

// A 24-bit BMP of width by height pixels: red left half, blue right half.
void writeBmp(const std::string& path, int32_t width, int32_t height)
{
    const int32_t rowBytes = (width * 3 + 3) & ~3;
    const uint32_t dataSize = uint32_t(rowBytes * height);
    std::string bytes = "BM";
    auto put32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) bytes.push_back(char((v >> (8 * i)) & 0xFF)); };
    auto put16 = [&](uint16_t v) { bytes.push_back(char(v & 0xFF)); bytes.push_back(char(v >> 8)); };
    put32(54 + dataSize);
    put32(0);
    put32(54);
    put32(40);
    put32(uint32_t(width));
    put32(uint32_t(height));
    put16(1);
    put16(24);
    put32(0);
    put32(dataSize);
    put32(2835);
    put32(2835);
    put32(0);
    put32(0);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const bool left = x < width / 2;
            bytes.push_back(char(left ? 0x00 : 0xFF)); // blue
            bytes.push_back(char(0x00));               // green
            bytes.push_back(char(left ? 0xFF : 0x00)); // red
        }
        bytes.append(size_t(rowBytes - width * 3), '\0');
    }
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class PicturesAbiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = std::filesystem::temp_directory_path() / ("vellum-pictures-abi-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "My Scans");
        library = (dir / "stamps.txt").string();
        const VellumLocalTime fixed{2024, 3, 5, 9, 7, 0, 2};
        vellum_set_clock(&fixed);
    }
    void TearDown() override
    {
        for (int32_t key : keys)
            DestroyAnnotation(key);
        vellum_set_clock(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
        EXPECT_EQ(vellum_live_objects(), 0) << "graphics objects leaked";
    }
    void init(int32_t key, HostWindow& on)
    {
        InitAnnotation(key, on.get(), 0, nullptr, 0, library.c_str());
        keys.push_back(key);
    }
    // The tool of that kind, then a drag (the host's mouse messages).
    static void drawWithTool(int32_t key, HostWindow& window, uint32_t tool, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
    {
        MenuMsg(key, tool);
        window.mouse(key, VELLUM_WM_LBUTTONDOWN, x0, y0);
        window.mouse(key, VELLUM_WM_MOUSEMOVE, x1, y1);
        window.mouse(key, VELLUM_WM_LBUTTONUP, x1, y1);
    }
    // Clicks on empty space: the new annotation is no longer selected.
    static void deselect(int32_t key, HostWindow& window)
    {
        window.mouse(key, VELLUM_WM_LBUTTONDOWN, 5, 5);
        window.mouse(key, VELLUM_WM_LBUTTONUP, 5, 5);
    }

    TemporarySettings settings;
    std::filesystem::path dir;
    std::string library;
    std::vector<int32_t> keys;
};

TEST_F(PicturesAbiTest, AnImageIsDrawnChosenPaintedSavedAndReadBack)
{
    const std::string picture = (dir / "My Scans" / "Page 1.BMP").string();
    writeBmp(picture, 40, 20);
    HostWindow window(300, 200);
    init(1, window);
    vellum_script_choose_path(window.get(), picture.c_str());
    drawWithTool(1, window, 9, 20, 30, 100, 70);
    deselect(1, window);
    window.paintAll(1);
    EXPECT_EQ(window.pixel(25, 35), 0x0000FFu); // red left half
    EXPECT_EQ(window.pixel(95, 65), 0xFF0000u); // blue right half
    EXPECT_EQ(window.pixel(102, 35), 0xFFFFFFu);

    const std::string container = (dir / "page.vlm").string();
    ASSERT_GT(SaveAnnotation(1, 1, container.c_str()), 0);
    EXPECT_NE(fileText(container).find("[IMAGE] 20 30 80 40 FF " + picture), std::string::npos);

    HostWindow again(300, 200);
    init(2, again);
    EXPECT_EQ(LoadAnnotation(2, 1, container.c_str()), 1);
    again.paintAll(2);
    EXPECT_EQ(again.pixel(25, 35), 0x0000FFu);
    EXPECT_EQ(again.pixel(95, 65), 0xFF0000u);
}

// A picture file name that a record could not keep whole (records are lines of a text-mode
// container) is refused, with the reason; nothing is added to the layer.
TEST_F(PicturesAbiTest, CreateImageRefusesANameNoRecordCanKeep)
{
    HostWindow window(300, 200);
    init(1, window);
    for (const char* name : {"/scans/line\nfeed.png", "/scans/carriage\rreturn.png", "/scans/end\x1A.png"}) {
        EXPECT_EQ(CreateImage(1, 0, 0, 10, 10, 0xFF, name), -1) << name;
        const char* reason = nullptr;
        EXPECT_EQ(vellum_last_error(&reason), VELLUM_ERROR_ARGUMENT);
        EXPECT_NE(std::string(reason).find("file name"), std::string::npos) << reason;
    }
    EXPECT_EQ(CreateImage(99, 0, 0, 10, 10, 0xFF, "/scans/line\nfeed.png"), 0) << "no such layer";
    // Nothing was added: the first image the layer takes has index 0.
    EXPECT_EQ(CreateImage(1, 0, 0, 10, 10, 0xFF, "/scans/page 1.png"), 0);
    char* saved = nullptr;
    ASSERT_GT(StreamSaveAnnotation(1, 0, &saved), 0);
    EXPECT_NE(std::string(saved).find("[IMAGE] 0 0 10 10 FF /scans/page 1.png\n"), std::string::npos) << saved;
    vellum_free(saved);
}

// The same for a stamp name, whose record also marks its fields with 0x07.
TEST_F(PicturesAbiTest, CreateStampRefusesANameItsRecordCannotKeep)
{
    HostWindow window(300, 200);
    init(1, window);
    for (const char* name : {"TWO\nLINES", "CARRIAGE\rRETURN", "END\x1A", "FIELD\x07MARK"}) {
        EXPECT_EQ(CreateStamp(1, 5, 5, name), -1) << name;
        const char* reason = nullptr;
        EXPECT_EQ(vellum_last_error(&reason), VELLUM_ERROR_ARGUMENT);
        EXPECT_NE(std::string(reason).find("stamp name"), std::string::npos) << reason;
    }
    EXPECT_EQ(CreateStamp(1, 5, 5, "APPROVED"), 0) << "the refused names added nothing";
}

TEST_F(PicturesAbiTest, ATextStampMadeInTheStampDialogIsPlacedSavedAndReadBack)
{
    HostWindow window(300, 200);
    init(1, window);
    VellumWindow* w = window.get();
    vellum_script_press(w, "STAMP", 212);
    vellum_script_set_text(w, "TEXTSTAMP", 221, "received");
    vellum_script_set_text(w, "TEXTSTAMP", 222, "Received %D %T");
    vellum_script_press(w, "TEXTSTAMP", 1);
    vellum_script_select(w, "STAMP", 211, 0);
    vellum_script_press(w, "STAMP", 1);
    drawWithTool(1, window, 12, 60, 80, 10, 20); // dragged up and left: the stamp goes to (10, 20)
    EXPECT_EQ(vellum_script_pending(w), 0);
    deselect(1, window);
    window.paintAll(1);
    int inked = 0;
    for (int32_t y = 20; y < 60; ++y)
        for (int32_t x = 10; x < 250; ++x)
            inked += window.pixel(x, y) != 0xFFFFFF;
    EXPECT_GT(inked, 50);

    EXPECT_EQ(fileText(library).substr(0, 3), "1\r\n");
    char* container = nullptr;
    ASSERT_GT(StreamSaveAnnotation(1, 1, &container), 0);
    const std::string saved = container;
    vellum_free(container);
    EXPECT_NE(saved.find("[STAMP] 10 20 \aRECEIVED\aReceived 03/05/2024 09:07"), std::string::npos);

    // Read back a day later, the stored text stays.
    const VellumLocalTime later{2024, 3, 6, 10, 0, 0, 3};
    vellum_set_clock(&later);
    HostWindow again(300, 200);
    init(2, again);
    EXPECT_EQ(StreamLoadAnnotation(2, 1, saved.c_str()), 1);
    char* resaved = nullptr;
    ASSERT_GT(StreamSaveAnnotation(2, 1, &resaved), 0);
    EXPECT_NE(std::string(resaved).find("Received 03/05/2024 09:07"), std::string::npos);
    vellum_free(resaved);
    resaved = nullptr;
    // CreateStamp leaves the text empty: the library's, with the time now.
    EXPECT_GT(CreateStamp(2, 5, 5, "RECEIVED"), 0);
    ASSERT_GT(StreamSaveAnnotation(2, 1, &resaved), 0);
    EXPECT_NE(std::string(resaved).find("Received 03/06/2024 10:00"), std::string::npos);
    vellum_free(resaved);
}

} // namespace
} // namespace abi_test
