#include "PictureFixture.h"

#include "platform/gdi/Bitmap.h"
#include "platform/kernel/LastError.h"
#include "platform/ui/CBackendBridge.h"
#include "platform/ui/MessageBox.h"
#include "stamps/AImage.h"

#include <vellum/host.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

namespace vellum::test {
namespace {

class ImageTest : public PictureFixture {
protected:
    // A 20 by 10 PNG of the four quadrant colours.
    std::string picture(const std::string& name = "q.png")
    {
        EXPECT_TRUE(writePicture(path(name), PictureFormat::Png, 20, 10));
        return path(name);
    }

    // Modified `ago` before now, as a picture that has been on disk a while: one written
    // in the last second is not shared yet.
    static void age(const std::string& file, std::chrono::seconds ago = std::chrono::seconds(60))
    {
        std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() - ago);
    }

    // The window's pixels that show the picture (anything but the ground).
    gdi::Rect paintedBounds(gdi::ColorRef ground = 0xFFFFFF) const
    {
        const gdi::Bitmap& s = window_->surface();
        gdi::Rect r{s.width(), s.height(), 0, 0};
        for (int32_t y = 0; y < s.height(); ++y)
            for (int32_t x = 0; x < s.width(); ++x)
                if (s.pixel(x, y) != ground) {
                    r.left = std::min(r.left, x);
                    r.top = std::min(r.top, y);
                    r.right = std::max(r.right, x + 1);
                    r.bottom = std::max(r.bottom, y + 1);
                }
        return r;
    }
};

TEST_F(ImageTest, ARecordGivesTheBoxTheColourAndThePicture)
{
    const std::string file = picture();
    AImage image("10 20 30 40 FF " + file);
    EXPECT_EQ(image.left, 10);
    EXPECT_EQ(image.top, 20);
    EXPECT_EQ(image.width, 30);
    EXPECT_EQ(image.height, 40);
    EXPECT_EQ(image.backColor, 0xFFu);
    EXPECT_EQ(image.fileName, file);
    EXPECT_EQ(image.fillMode, 2);
    EXPECT_EQ(image.complete, 1);
    EXPECT_EQ(image.libraryLoaded, 1);
    EXPECT_TRUE(image.hasPicture());
    EXPECT_TRUE(unownedMessages().empty());
    EXPECT_EQ(image.ToRecord(), "[IMAGE] 10 20 30 40 FF " + file);
}

TEST_F(ImageTest, ImagesOfOneUnchangedFileShareOneDecodedPicture)
{
    const std::string file = picture();
    age(file);
    std::filesystem::create_hard_link(file, path("another name.png"));
    const int bitmapsBefore = gdi::liveObjects().bitmaps;
    {
        std::vector<std::unique_ptr<AImage>> images;
        for (int i = 0; i < 8; ++i)
            images.push_back(std::make_unique<AImage>("10 20 30 40 FF " + file));
        images.push_back(std::make_unique<AImage>("1 2 3 4 FF " + path("another name.png")));
        for (const auto& image : images)
            ASSERT_TRUE(image->hasPicture());
        EXPECT_EQ(gdi::liveObjects().bitmaps, bitmapsBefore + 1) << "each image decoded the file again";
        EXPECT_EQ(layer_.pictures->total(), int64_t(images[0]->picture->bitmap->stride()) * 10);

        // Written anew, the file is decoded again; the images made before keep what they show.
        ASSERT_TRUE(writePicture(file, PictureFormat::Png, 30, 10));
        age(file, std::chrono::seconds(59));
        AImage changed("10 20 30 40 FF " + file);
        ASSERT_TRUE(changed.hasPicture());
        EXPECT_EQ(changed.picture->bitmap->width(), 30);
        EXPECT_EQ(images[0]->picture->bitmap->width(), 20);
        EXPECT_EQ(gdi::liveObjects().bitmaps, bitmapsBefore + 2);

        // Just written, a file may be written again within the same tick of the file
        // system's clock with the same size and times: each image decodes it.
        const std::string fresh = picture("fresh.png");
        AImage first("10 20 30 40 FF " + fresh);
        AImage second("10 20 30 40 FF " + fresh);
        EXPECT_EQ(gdi::liveObjects().bitmaps, bitmapsBefore + 4);
    }
    EXPECT_EQ(gdi::liveObjects().bitmaps, bitmapsBefore);
    EXPECT_EQ(layer_.pictures->total(), 0);
}

TEST_F(ImageTest, ALayersPicturesStopAtTheirBoundWithTheReason)
{
    const std::string first = picture("first.png");
    const std::string second = picture("second.png");
    age(first);
    layer_.pictures->setMaxBytes(1000); // one 20 by 10 picture of 800 bytes
    {
        AImage shown("10 20 30 40 FF " + first);
        AImage sameFile("50 20 30 40 FF " + first);
        EXPECT_TRUE(shown.hasPicture());
        EXPECT_TRUE(sameFile.hasPicture()) << "a shared picture is counted once";
        EXPECT_TRUE(unownedMessages().empty());

        kernel::clearLastError();
        AImage refused("90 20 30 40 FF " + second);
        EXPECT_FALSE(refused.hasPicture());
        EXPECT_EQ(unownedMessages(), std::vector<std::string>{"Can not load Image"});
        EXPECT_EQ(kernel::lastError().code, kernel::ErrorCode::Picture);
        EXPECT_NE(kernel::lastError().message.find(second), std::string::npos) << kernel::lastError().message;
        EXPECT_NE(kernel::lastError().message.find("past 1000 bytes"), std::string::npos) << kernel::lastError().message;
        EXPECT_EQ(refused.ToRecord(), "[IMAGE] 90 20 30 40 FF " + second) << "the record keeps its picture's name";
        EXPECT_EQ(layer_.pictures->total(), 800);
    }
    // The pictures' bytes go with their holders: the other picture fits now.
    EXPECT_EQ(layer_.pictures->total(), 0);
    AImage later("90 20 30 40 FF " + second);
    EXPECT_TRUE(later.hasPicture());
}

TEST_F(ImageTest, FileNamesWithBlanksAndLowerCaseReadBackWhole)
{
    std::filesystem::create_directory(path("My Scans"));
    const std::string file = picture("My Scans/page 1.png");
    AImage image("1 2 3 4 FF " + file);
    EXPECT_TRUE(image.hasPicture());
    EXPECT_EQ(image.fileName, file);
    const std::string record = image.ToRecord();
    AImage again(record.substr(std::string("[IMAGE]").size()));
    EXPECT_EQ(again.fileName, file);
    EXPECT_TRUE(again.hasPicture());
}

TEST_F(ImageTest, LongPathsAreNeverShortened)
{
    // Deep folders up to a path of more than 99 characters, within the platform's limit.
    std::string folder = folder_;
    while (folder.size() < 300) {
        folder += "/Folder With Blanks";
        std::filesystem::create_directory(folder);
    }
    const std::string file = folder + "/picture.png";
    ASSERT_TRUE(writePicture(file, PictureFormat::Png, 4, 4));
    AImage image("0 0 4 4 FF " + file);
    EXPECT_TRUE(image.hasPicture());
    EXPECT_EQ(image.ToRecord(), "[IMAGE] 0 0 4 4 FF " + file);

    // A stored name longer than any path is kept for the record, but never opened.
    const std::string tooLong(AImage::maxPathLength + 10, 'a');
    AImage stored("0 0 4 4 FF " + tooLong);
    EXPECT_FALSE(stored.hasPicture());
    EXPECT_EQ(stored.fileName, tooLong);
    EXPECT_EQ(unownedMessages(), std::vector<std::string>{"Can not load Image"});
}

// A host's own chooser answers in VellumFileChoice's path record.
struct HostChooser {
    std::string path;       // what the person chose
    bool fillRecord = false; // a backend that fills the record without a terminator
    static int32_t choose(void* self, VellumFileChoice* choice)
    {
        const HostChooser& host = *static_cast<HostChooser*>(self);
        if (host.fillRecord) {
            std::memset(choice->path, 'a', sizeof choice->path);
            return 1;
        }
        if (host.path.size() >= sizeof choice->path)
            return 0;
        std::memcpy(choice->path, host.path.c_str(), host.path.size() + 1);
        return 1;
    }
};

TEST_F(ImageTest, AHostsChooserHandsOverLongPathsWholeOrNotAtAll)
{
    std::string folder = folder_;
    while (folder.size() < 2800) {
        folder += "/Folder With Blanks";
        std::filesystem::create_directory(folder);
    }
    const std::string file = folder + "/" + std::string(3000 - folder.size() - 5, 'p') + ".png";
    ASSERT_EQ(file.size(), 3000u);
    // Written short and copied: GraphicsMagick's writer keeps only 2052 bytes of a name.
    ASSERT_TRUE(writePicture(path("short.png"), PictureFormat::Png, 4, 4));
    std::filesystem::copy_file(path("short.png"), file);

    HostChooser host{file};
    VellumBackendCallbacks callbacks{};
    callbacks.version = VELLUM_BACKEND_VERSION;
    callbacks.choose_file = HostChooser::choose;
    window_->setBackend(std::make_shared<ui::CBackendBridge>(callbacks, &host));
    AImage image;
    image.BeginCreate(0, 0);
    image.EndCreate(4, 4);
    EXPECT_EQ(image.fileName, file);
    EXPECT_TRUE(image.hasPicture());
    EXPECT_EQ(image.ToRecord(), "[IMAGE] 0 0 4 4 FF " + file);

    // A path the record cannot hold counts as no choice: nothing is read, no name cut.
    host.fillRecord = true;
    image.OnCommand(513);
    EXPECT_FALSE(image.hasPicture());
    EXPECT_EQ(image.fileName, file);
    EXPECT_TRUE(unownedMessages().empty());
}

TEST_F(ImageTest, AnUnreadablePictureLeavesAnEmptyImageThatPaintsNothing)
{
    std::ofstream(path("broken.png"), std::ios::binary) << "\x89PNG\r\n\x1A\n broken";
    AImage image("5 5 50 50 FF " + path("broken.png"));
    EXPECT_FALSE(image.hasPicture());
    EXPECT_EQ(unownedMessages(), std::vector<std::string>{"Can not load Image"});
    window_->surface().fill(0xFFFFFF);
    image.Paint(nullptr);
    EXPECT_EQ(countDifferent(0xFFFFFF), 0);
    EXPECT_EQ(image.ToRecord(), "[IMAGE] 5 5 50 50 FF " + path("broken.png"));
}

TEST_F(ImageTest, PaintStretchesThePictureOnePixelBeyondTheBoxAtAnyZoom)
{
    const std::string file = picture();
    window_->surface().fill(0xFFFFFF);
    AImage image("10 10 40 20 FF " + file);
    setView(2.0, 0, 0, 0, 0);
    image.Paint(nullptr);
    // trunc(40 * 2 + 1) by trunc(20 * 2 + 1) pixels from (20, 20).
    EXPECT_EQ(paintedBounds(), (gdi::Rect{20, 20, 101, 61}));
    EXPECT_EQ(surface().pixel(21, 21), 0x0000FFu);  // red quadrant, top-left
    EXPECT_EQ(surface().pixel(99, 59), 0xFFFFFFu);  // white quadrant
    EXPECT_EQ(surface().pixel(99, 21), 0x00FF00u);  // green, top-right

    window_->surface().fill(0xFFFFFF);
    setView(0.5, 10, 10, 5, 5);
    image.Paint(nullptr);
    EXPECT_EQ(paintedBounds(), (gdi::Rect{5, 5, 26, 16}));
}

TEST_F(ImageTest, AClickWithoutDragShowsThePictureOnePixelWide)
{
    const std::string file = picture();
    backend_->choosePath(file);
    AImage image;
    image.BeginCreate(30, 40);
    image.EndCreate(30, 40);
    EXPECT_EQ(image.width, 0);
    EXPECT_EQ(image.height, 0);
    ASSERT_TRUE(image.hasPicture());
    // Shrunk to one pixel, the picture shows its white bottom right corner.
    window_->surface().fill(0x808080);
    image.Paint(nullptr);
    EXPECT_EQ(paintedBounds(0x808080), (gdi::Rect{30, 40, 31, 41}));
}

TEST_F(ImageTest, BurningCoversTheBoxAndOnePixelMoreAtDocumentScale)
{
    const std::string file = picture();
    AImage image("10 10 100 50 FF " + file);
    setView(2.0, 0, 0, 0, 0); // the window's zoom does not matter to burning
    gdi::Bitmap page(200, 100, 32);
    page.fill(0xFFFFFF);
    image.PaintToBitmap(page);
    int32_t right = 0, bottom = 0;
    for (int32_t y = 0; y < page.height(); ++y)
        for (int32_t x = 0; x < page.width(); ++x)
            if (page.pixel(x, y) != 0xFFFFFF) {
                right = std::max(right, x + 1);
                bottom = std::max(bottom, y + 1);
            }
    EXPECT_EQ(page.pixel(10, 10), 0x0000FFu);
    EXPECT_EQ(page.pixel(9, 10), 0xFFFFFFu);
    EXPECT_EQ(page.pixel(10, 60), 0xFF0000u); // blue quadrant reaches row 10 + 51 - 1
    EXPECT_EQ(bottom, 61);
    EXPECT_EQ(right, 10 + 101); // green top-right quadrant up to column 10 + 101 - 1
}

TEST_F(ImageTest, TheCreationChooserAsksForTheSevenFormats)
{
    const std::string file = picture();
    backend_->choosePath(file);
    AImage image;
    EXPECT_EQ(image.backColor, 0x0000FFu);
    EXPECT_EQ(image.fillMode, 2);
    image.BeginCreate(10, 10);
    image.EndCreate(60, 40);
    ASSERT_EQ(backend_->record().size(), 1u);
    const ui::Shown& shown = backend_->record()[0];
    EXPECT_EQ(shown.kind, ui::ShownKind::OpenFile);
    ASSERT_TRUE(shown.file);
    const std::vector<std::pair<std::string, std::string>> filters{
        {"bmp", "*.bmp"}, {"jpeg", "*.jpg"}, {"gif", "*.gif"}, {"pcx", "*.pcx"},
        {"png", "*.png"}, {"tif", "*.tif"},  {"pcd", "*.pcd"}};
    EXPECT_EQ(shown.file->filters, filters);
    EXPECT_EQ(shown.file->filterIndex, 1);
    EXPECT_EQ(shown.file->defaultExtension, "BMP");
    EXPECT_EQ(image.fileName, file);
    EXPECT_TRUE(image.hasPicture());
    EXPECT_EQ(image.ToRecord(), "[IMAGE] 10 10 50 30 FF " + file);
}

TEST_F(ImageTest, ThePictureCommandReplacesOrDropsThePicture)
{
    const std::string first = picture("first.png");
    AImage image("0 0 10 10 FF " + first);
    // A file no reader takes: "Can not load BitMap", and the new name is kept.
    std::ofstream(path("notes.txt")) << "text";
    backend_->choosePath(path("notes.txt"));
    image.OnCommand(513);
    EXPECT_FALSE(image.hasPicture());
    EXPECT_EQ(image.fileName, path("notes.txt"));
    EXPECT_EQ(unownedMessages(), std::vector<std::string>{"Can not load BitMap"});
    // Cancelled: still no picture, the name stays.
    backend_->cancel();
    image.OnCommand(513);
    EXPECT_FALSE(image.hasPicture());
    EXPECT_EQ(image.fileName, path("notes.txt"));
    // Chosen again: the picture is back; only the low 16 bits of the command count.
    backend_->choosePath(first);
    image.OnCommand(0x10000 | 513);
    EXPECT_TRUE(image.hasPicture());
    image.OnCommand(510); // anything else does nothing
    EXPECT_EQ(backend_->pending(), 0u);
}

// Records are lines of a text-mode container: a chosen name that one could not keep whole
// is refused with the reason, as a cancel is (the old name stays, without a picture), even
// when the file it names is a picture that could be read.
TEST_F(ImageTest, AChosenNameNoRecordCanKeepIsRefused)
{
    const std::string first = picture("first.png");
    const std::string names[] = {"line\nfeed.png", "carriage\rreturn.png", "end\x1A of data.png",
                                 std::string("nul\0.png", 8)};
    for (const std::string& name : names) {
        AImage image("0 0 10 10 FF " + first);
        ASSERT_TRUE(image.hasPicture());
        unowned_->clearRecord();
        if (name.find('\0') == std::string::npos)
            std::filesystem::copy_file(first, path(name), std::filesystem::copy_options::overwrite_existing);
        backend_->choosePath(path(name));
        image.OnCommand(513);
        EXPECT_EQ(unownedMessages(), std::vector<std::string>{AImage::unstorableNameMessage});
        EXPECT_EQ(image.fileName, first);
        EXPECT_FALSE(image.hasPicture());
        EXPECT_EQ(image.ToRecord(), "[IMAGE] 0 0 10 10 FF " + first);
    }
    // A name with blanks and other bytes is kept, as ever.
    const std::string spaced = picture("my scan\t\x7F.png");
    AImage image("0 0 10 10 FF " + first);
    backend_->choosePath(spaced);
    image.OnCommand(513);
    EXPECT_EQ(image.fileName, spaced);
    EXPECT_TRUE(image.hasPicture());
}

TEST_F(ImageTest, WithoutTheModulesTheImageExistsButReadsNothing)
{
    const std::string file = picture();
    std::filesystem::create_directory(path("empty"));
    GraphicsBridge::setModuleFolderForTesting(path("empty"));
    AImage image("0 0 10 10 FF " + file);
    EXPECT_EQ(image.libraryLoaded, 0);
    EXPECT_FALSE(image.hasPicture());
    image.ChoosePicture();
    EXPECT_EQ(unownedMessages(), (std::vector<std::string>{"Loading LIB", "Initialization Graph Lib",
                                                           "Can not load Image", "Graph Lib hasn't been Loaded"}));
    EXPECT_TRUE(backend_->record().empty()); // no chooser was shown
}

TEST_F(ImageTest, TheContextMenuOffersDeleteOrderAndPicture)
{
    AImage image("0 0 10 10 FF " + picture());
    backend_->chooseCommand(0);
    image.ShowContextMenu(5, 5);
    ASSERT_EQ(backend_->record().size(), 1u);
    std::vector<std::pair<uint32_t, std::string>> items;
    for (const ui::ShownMenuItem& item : backend_->record()[0].menuItems)
        items.emplace_back(item.command, item.text);
    const std::vector<std::pair<uint32_t, std::string>> expected{
        {228, "Delete Image"}, {0, ""}, {514, "Bring To Front"}, {515, "Send To Back"}, {0, ""},
        {0, "Image Properties"}, {513, "Picture"}};
    EXPECT_EQ(items, expected);
}

TEST_F(ImageTest, PressingAnywhereInsideTheBoxHitsIt)
{
    AImage image("10 10 100 100 FF " + picture());
    EXPECT_EQ(image.HitTest(60, 60), 1);
    EXPECT_EQ(image.HitTest(200, 200), 0);
}

} // namespace
} // namespace vellum::test
