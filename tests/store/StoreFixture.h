#pragma once
// Fixture of the store tests on layers and files: one live layer on a scripted window, a
// temporary folder for container files, and the live graphics object check at the end.
#include "ContainerTestSupport.h"

#include "backends/scripted/ScriptedBackend.h"
#include "frame/LayerRegistry.h"
#include "objects/box/ARectangle.h"
#include "platform/gdi/LiveObjects.h"
#include "platform/ui/UiBackend.h"
#include "platform/ui/Window.h"
#include "store/ContainerFile.h"
#include "store/LayerPages.h"

#include <vellum/annotation.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace vellum::test {

// Payloads of rectangles that tell each other apart by their left edge.
inline std::string rectanglePayload(int left) { return " " + std::to_string(left) + " 20 100 60 2 0 1 100 0 FFFFFF"; }
inline std::string rectangleRecordAt(int left) { return "[RECTANGLE]" + rectanglePayload(left); }

class StoreTest : public ::testing::Test {
protected:
    static constexpr int32_t key = 4711;

    void SetUp() override
    {
        LayerRegistry::instance().releaseAll();
        ui::setDefaultBackend(backend);
        window = std::make_unique<ui::Window>(300, 200, 0);
        window->setBackend(backend);
        layer = LayerRegistry::instance().create(key);
        layer->context.window = window.get();
        folder = std::filesystem::temp_directory_path()
            / ("vellum-store-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(folder);
    }

    void TearDown() override
    {
        ContainerFile::failStepForTesting(std::nullopt);
        layer.reset();
        LayerRegistry::instance().releaseAll();
        window.reset();
        ui::setDefaultBackend(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        EXPECT_EQ(gdi::liveObjects().total(), 0) << "graphics objects leaked";
    }

    void addRectangles(std::initializer_list<int> lefts)
    {
        for (int left : lefts)
            layer->table.add(std::make_unique<ARectangle>(rectanglePayload(left)), AnnotationKind::Rectangle);
    }

    // The layer's records, bottom first, and the indexes of its entries.
    std::string records() { return LayerPages::SerializeLayer(*layer).value_or("(unstorable)"); }
    std::vector<int32_t> indexes() const
    {
        std::vector<int32_t> result;
        for (const AnnotationEntry& entry : layer->table.entries())
            result.push_back(entry.index);
        return result;
    }

    std::string path(const std::string& name) const { return (folder / name).string(); }
    static std::string bytesOf(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void writeBytes(const std::string& file, const std::string& bytes)
    {
        std::ofstream(file, std::ios::binary) << bytes;
    }
    static bool exists(const std::string& file) { return std::filesystem::exists(file); }
    // Names in the folder (to see that no temporary file stays behind).
    std::vector<std::string> folderEntries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        return names;
    }

    std::shared_ptr<ui::ScriptedBackend> backend = std::make_shared<ui::ScriptedBackend>();
    std::unique_ptr<ui::Window> window;
    std::shared_ptr<LayerState> layer;
    std::filesystem::path folder;

private:
    static inline int counter = 0;
};

// The container bytes as a file holds them: CR LF for every line feed.
inline std::string onDisk(const std::string& container)
{
    std::string bytes;
    for (char c : container) {
        if (c == '\n')
            bytes.push_back('\r');
        bytes.push_back(c);
    }
    return bytes;
}

} // namespace vellum::test
