// Notes and labels as a host sees them through libvellum.so: made with their tools, their
// text typed in the text dialog, painted, folded and opened, saved and read back, burnt.
#include "FrameAbiSupport.h"

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace abi_test {
namespace {

constexpr uint32_t white = 0xFFFFFF, black = 0x000000, yellow = 0x00FFFF;
constexpr int32_t key = 77;

int creations = 0;
void countCreation(int32_t) { ++creations; }

class TextAbiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        creations = 0;
        InitAnnotation(key, host.get(), 0, countCreation, 0, "");
        host.paintAll(key);
    }
    void TearDown() override
    {
        if (vellum_text_code_page() != 1252)
            useCodePage(1252); // the code page is the library's, not the layer's
        DestroyAnnotation(key);
        window.reset();
        EXPECT_EQ(vellum_live_objects(), 0) << "graphics objects leaked";
    }

    // The tool and a drag from corner to corner, as a person makes it.
    void drag(uint32_t tool, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
    {
        MenuMsg(key, tool);
        host.mouse(key, VELLUM_WM_LBUTTONDOWN, x0, y0);
        host.mouse(key, VELLUM_WM_MOUSEMOVE, x1, y1);
        host.mouse(key, VELLUM_WM_LBUTTONUP, x1, y1);
    }
    // A command from the selected annotation's context menu at a point, then the text
    // dialog's steps when a text is given: the text typed, then OK.
    void contextCommand(int32_t x, int32_t y, uint32_t command, const char* typed = nullptr)
    {
        vellum_script_choose_command(host.get(), command);
        if (typed) {
            vellum_script_set_text(host.get(), "DIALOGTEXT", 101, typed);
            vellum_script_press(host.get(), "DIALOGTEXT", 1);
        }
        host.mouse(key, VELLUM_WM_RBUTTONDOWN, x, y);
        host.deliverCommands(key);
        EXPECT_EQ(vellum_script_pending(host.get()), 0);
    }
    int count(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t color) const
    {
        int n = 0;
        for (int32_t y = top; y < bottom; ++y)
            for (int32_t x = left; x < right; ++x)
                n += host.pixel(x, y) == color;
        return n;
    }
    // The rows between the first and the last one holding `color` in the region.
    int inkRows(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t color) const
    {
        int first = -1, last = -1;
        for (int32_t y = top; y < bottom; ++y)
            if (count(left, y, right, y + 1, color) > 0) {
                if (first < 0)
                    first = y;
                last = y;
            }
        return first < 0 ? 0 : last - first + 1;
    }
    std::string saved()
    {
        char* container = nullptr;
        StreamSaveAnnotation(key, 1, &container);
        std::string text = container ? container : "";
        vellum_free(container);
        return text;
    }

    // The settings' code page, read as the main menu opens on an empty spot.
    void useCodePage(int32_t page)
    {
        settings.write("[Vellum]\nCODEPAGE=" + std::to_string(page) + "\n");
        vellum_script_choose_command(host.get(), 0);
        host.mouse(key, VELLUM_WM_RBUTTONDOWN, 290, 190);
        EXPECT_EQ(vellum_text_code_page(), page);
    }

    TemporarySettings settings;
    std::unique_ptr<HostWindow> window = std::make_unique<HostWindow>(300, 200);
    HostWindow& host = *window;
};

TEST_F(TextAbiTest, ANoteTypedFoldedSavedAndReadBack)
{
    drag(11, 20, 20, 180, 140);
    EXPECT_EQ(creations, 1);
    ASSERT_EQ(IsAnnotation(key), 1);
    host.paintAll(key);
    // The default note: yellow, "Memo" in black.
    EXPECT_GT(count(22, 22, 170, 130, yellow), 12000);
    EXPECT_GT(count(30, 30, 166, 126, black), 10);

    host.mouse(key, VELLUM_WM_LBUTTONDOWN, 100, 100); // select
    host.mouse(key, VELLUM_WM_LBUTTONUP, 100, 100);
    contextCommand(100, 100, 101, "The first line of the note\nsecond");
    host.paintAll(key);
    // Three lines: the first wraps in the 136-pixel text box, the second stands alone.
    const int oneLine = inkRows(30, 30, 166, 50, black);
    EXPECT_GT(inkRows(30, 30, 166, 126, black), 2 * oneLine + 4);

    contextCommand(100, 100, 122); // View Iconic
    host.paintAll(key);
    EXPECT_EQ(count(60, 60, 180, 140, yellow), 0) << "folded: only the icon is drawn";
    EXPECT_GT(count(20, 20, 60, 60, 0xC0C0C0), 400) << "the icon's tile";
    contextCommand(40, 40, 123); // Open Note, on the icon
    host.paintAll(key);
    EXPECT_GT(count(22, 22, 170, 130, yellow), 10000);

    const std::string container = saved();
    const size_t record = container.find("[NOTES] 0 20 20 160 120 FFFF FFFF 0 16 ");
    ASSERT_NE(record, std::string::npos) << container;
    EXPECT_NE(container.find("\aArial\aThe first line of the note\x01second\n", record), std::string::npos);

    ClearAnnotation(key);
    EXPECT_EQ(IsAnnotation(key), 0);
    EXPECT_GT(StreamLoadAnnotation(key, 1, container.c_str()), 0);
    ASSERT_EQ(IsAnnotation(key), 1);
    host.paintAll(key);
    EXPECT_GT(inkRows(30, 30, 166, 126, black), 2 * oneLine + 4);
    EXPECT_EQ(saved(), container);
}

TEST_F(TextAbiTest, ALabelKeepsItsTextAndBurnsOpen)
{
    drag(10, 40, 40, 240, 80);
    EXPECT_EQ(creations, 1);
    host.mouse(key, VELLUM_WM_LBUTTONDOWN, 100, 60);
    host.mouse(key, VELLUM_WM_LBUTTONUP, 100, 60);
    contextCommand(100, 60, 101, "Caf\xe9 {1|2}\nnext");
    host.paintAll(key);
    EXPECT_GT(count(42, 42, 238, 78, 0x8000FF), 5000) << "the label colour";
    EXPECT_GT(count(43, 43, 237, 77, black), 20);
    host.paintAll(key);
    EXPECT_NE(saved().find("[LABEL] 0 40 40 200 40 8000FF 8000FF 0 16 0 0 0 0 0 0 0 0 0 0 0 0 \aArial\aCaf\xe9 {1|2}\x01next\n"),
              std::string::npos)
        << "painting left the text whole";

    contextCommand(100, 60, 122);
    VellumBitmap* page = vellum_bitmap_create(300, 200, 1);
    HardDrawAnnotation(key, page);
    int ink = 0;
    for (int32_t y = 43; y < 77; ++y)
        for (int32_t x = 60; x < 237; ++x)
            ink += vellum_bitmap_pixel(page, x, y) == black;
    EXPECT_GT(ink, 20) << "burnt open, black on white";
    vellum_bitmap_destroy(page);
}

// A note or label folded to its 40 by 40 icon from a box smaller than the icon, then moved:
// the repaint after the move covers the icon where it was, so the window shows what a full
// repaint shows, with nothing of the icon left behind.
TEST_F(TextAbiTest, AFoldedBoxSmallerThanItsIconMovesCleanly)
{
    for (const uint32_t tool : {11u, 10u}) {
        SCOPED_TRACE(tool == 11 ? "note" : "label");
        ClearAnnotation(key);
        host.paintAll(key);
        drag(tool, 20, 20, 36, 36);
        host.mouse(key, VELLUM_WM_LBUTTONDOWN, 28, 28); // select
        host.mouse(key, VELLUM_WM_LBUTTONUP, 28, 28);
        contextCommand(28, 28, 122); // View Iconic
        host.paintAll(key);
        ASSERT_GT(count(20, 20, 60, 60, 0xC0C0C0), 400) << "the icon's tile";

        host.mouse(key, VELLUM_WM_LBUTTONDOWN, 50, 50); // on the icon, outside the box
        host.mouse(key, VELLUM_WM_MOUSEMOVE, 150, 110);
        host.mouse(key, VELLUM_WM_MOUSEMOVE, 210, 130);
        host.mouse(key, VELLUM_WM_LBUTTONUP, 210, 130);
        EXPECT_EQ(count(14, 14, 66, 66, white), 52 * 52) << "the icon's old place repainted";
        EXPECT_GT(count(180, 100, 220, 140, 0xC0C0C0), 400) << "the icon in its new place";
        const std::vector<uint32_t> afterMove = host.surface();
        host.paintAll(key);
        const std::vector<uint32_t> repainted = host.surface();
        ASSERT_EQ(afterMove.size(), repainted.size());
        size_t stale = 0;
        for (size_t i = 0; i < afterMove.size(); ++i)
            stale += afterMove[i] != repainted[i];
        EXPECT_EQ(stale, 0u) << "pixels that a full repaint changes";
    }
}

// The settings' code page: what a person types in Polish is held one byte a character in a
// Windows-1250 layer, and the bytes draw as Polish letters, not as Windows-1252's.
TEST_F(TextAbiTest, AWindows1250LayerHoldsAndDrawsPolish)
{
    auto inked = [&] {
        host.paintAll(key);
        std::vector<bool> ink;
        for (int32_t y = 22; y < 60; ++y)
            for (int32_t x = 22; x < 150; ++x)
                ink.push_back(host.pixel(x, y) == black);
        return ink;
    };
    useCodePage(1250);
    char* bytes = vellum_text_from_utf8("\xC5\x81\xC3\xB3" "d\xC5\xBA"); // Łódź
    ASSERT_NE(bytes, nullptr);
    EXPECT_STREQ(bytes, "\xA3\xF3" "d\x9F");
    char* unkept = vellum_text_unkept("\xC5\x81\xC3\xB3" "d\xC5\xBA \xD0\x9F"); // Łódź П
    EXPECT_STREQ(unkept, "\xD0\x9F");
    vellum_free(unkept);
    ASSERT_GE(CreateNotes(key, bytes, 20, 20, 140, 60, yellow, yellow, black, "Arial", -24), 0);
    EXPECT_NE(saved().find("\aArial\a\xA3\xF3" "d\x9F\n"), std::string::npos) << "one byte a character";
    char* back = vellum_text_to_utf8(bytes);
    EXPECT_STREQ(back, "\xC5\x81\xC3\xB3" "d\xC5\xBA");
    vellum_free(back);
    vellum_free(bytes);
    const std::vector<bool> polish = inked();
    useCodePage(1252); // the same bytes are "£ódŸ" there
    EXPECT_NE(inked(), polish);
    useCodePage(1252);
}

// A UTF-8 layer keeps every script as typed: the record's bytes are the UTF-8 the person
// typed, they read back the same, and each draws (a face that lacks a script falls back to
// one that has it).
TEST_F(TextAbiTest, AUtf8LayerKeepsEveryScriptThroughTheDialogAndAReload)
{
    const char* const typed[] = {
        "Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 g\xC4\x99\xC5\x9Bl\xC4\x85 ja\xC5\xBA\xC5\x84",  // Polish
        "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xD0\xBC\xD0\xB8\xD1\x80",       // Russian
        "\xCE\x93\xCE\xB5\xCE\xB9\xCE\xB1 \xCF\x83\xCE\xBF\xCF\x85",                         // Greek
        "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE3\x83\xA1\xE3\x83\xA2",       // Japanese
    };
    useCodePage(65001);
    for (const char* text : typed) {
        SCOPED_TRACE(text);
        ClearAnnotation(key);
        drag(11, 20, 20, 280, 140);
        host.mouse(key, VELLUM_WM_LBUTTONDOWN, 100, 100);
        host.mouse(key, VELLUM_WM_LBUTTONUP, 100, 100);
        char* unkept = vellum_text_unkept(text);
        EXPECT_STREQ(unkept, "");
        vellum_free(unkept);
        contextCommand(100, 100, 101, text);
        const std::string container = saved();
        EXPECT_NE(container.find(std::string("\aArial\a") + text + "\n"), std::string::npos) << container;
        ClearAnnotation(key);
        ASSERT_GT(StreamLoadAnnotation(key, 1, container.c_str()), 0);
        EXPECT_EQ(saved(), container);
        host.paintAll(key);
        EXPECT_GT(count(24, 24, 276, 136, black), 20) << "the text inked";
    }
    useCodePage(1252);
}

// Sizes the settings give in points follow the document's resolution, so that a note is
// the same size on paper whatever the scan's dpi; sizes in pixels stay pixels.
class DocumentResolutionTest : public TextAbiTest {
protected:
    // The numbers of the first record of `tag` in the saved page, after the tag.
    std::vector<long> fieldsOf(const std::string& tag)
    {
        const std::string page = saved();
        const size_t at = page.find("[" + tag + "] ");
        std::vector<long> fields;
        if (at == std::string::npos)
            return fields;
        std::istringstream in(page.substr(at + tag.size() + 3));
        std::string word;
        while (in >> word && word.find('\a') == std::string::npos)
            fields.push_back(std::strtol(word.c_str(), nullptr, word.find_first_of("ABCDEF") != std::string::npos ? 16 : 10));
        return fields;
    }
};

TEST_F(DocumentResolutionTest, PointSizesBecomeDocumentPixelsAtTheResolution)
{
    settings.write("[Rectangle]\nPENPOINTS=2\n[Ellipse]\nPENWIDTH=4\n[Notes]\nFONTPOINTS=12\nFONTHEIGHT=30\n"
                   "[Label]\nFONTHEIGHT=30\n");
    struct Case {
        int32_t dpi;           // 0: the host never said
        long noteHeight;       // -round(12 * dpi / 72): a character height of 12 points
        long rectanglePen;     // round(2 * dpi / 72)
    };
    const Case cases[] = {{0, -16, 3}, {100, -17, 3}, {300, -50, 8}, {600, -100, 17}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        ClearAnnotation(key);
        ASSERT_EQ(vellum_set_document_resolution(key, c.dpi), 1);
        drag(11, 20, 20, 180, 140);
        drag(1, 200, 20, 280, 80);
        drag(5, 200, 100, 280, 180);
        drag(10, 20, 150, 120, 190);
        const std::vector<long> note = fieldsOf("NOTES");
        ASSERT_GT(note.size(), 9u);
        EXPECT_EQ(note[8], c.noteHeight);
        const std::vector<long> rectangle = fieldsOf("RECTANGLE");
        ASSERT_GT(rectangle.size(), 5u);
        EXPECT_EQ(rectangle[4], c.rectanglePen);
        const std::vector<long> ellipse = fieldsOf("ELLIPSE");
        ASSERT_GT(ellipse.size(), 5u);
        EXPECT_EQ(ellipse[4], 4) << "a width in pixels stays pixels";
        const std::vector<long> label = fieldsOf("LABEL");
        ASSERT_GT(label.size(), 9u);
        EXPECT_EQ(label[8], 30) << "a height in pixels stays pixels";
    }
}

TEST_F(DocumentResolutionTest, RefusesAnUnknownLayerAndAnImpossibleResolution)
{
    const char* message = nullptr;
    EXPECT_EQ(vellum_set_document_resolution(key + 1, 300), 0);
    EXPECT_EQ(vellum_last_error(&message), VELLUM_ERROR_ARGUMENT);
    EXPECT_EQ(vellum_set_document_resolution(key, -1), 0);
    EXPECT_EQ(vellum_last_error(&message), VELLUM_ERROR_ARGUMENT);
    EXPECT_NE(std::string(message).find("-1 dpi"), std::string::npos) << message;
    EXPECT_EQ(vellum_set_document_resolution(key, 600), 1);
    EXPECT_EQ(vellum_last_error(nullptr), VELLUM_ERROR_NONE);
}

} // namespace
} // namespace abi_test
