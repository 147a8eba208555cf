#pragma once
// A host for the reliability loops: a window with a scripted backend of its own, one layer
// holding three rectangles, a folder with a container file of pages 0 and 1, and checks of
// what a failed call may leave.
#include "backends/scripted/ScriptedBackend.h"
#include "frame/LayerRegistry.h"
#include "platform/gdi/LiveObjects.h"
#include "platform/ui/HostHandles.h"
#include "platform/ui/UiBackend.h"
#include "platform/ui/Window.h"
#include "stamps/StampLibrary.h"

#include <vellum/annotation.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace vellum::test {

inline constexpr int32_t reliabilityKey = 77;

// Three rectangles on page 0 and one on page 1, 22 + 50 + 3 * 47 + 47 characters.
inline std::string pageRecord(int left) { return "[RECTANGLE] " + std::to_string(left) + " 20 100 60 2 0 1 100 0 FFFFFF"; }

class ReliabilityHost : public ::testing::Test {
protected:
    void SetUp() override
    {
        LayerRegistry::instance().releaseAll();
        window = vellum_window_create(200, 150, 0);
        backend = std::make_shared<ui::ScriptedBackend>();
        ui::windowFromHandle(window)->setBackend(backend);
        ui::setDefaultBackend(backend);
        folder = std::filesystem::temp_directory_path()
            / ("vellum-reliability-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(folder);
        file = (folder / "pages.ann").string();
        InitAnnotation(reliabilityKey, window, 0, nullptr, 0, "");
        fillLayer();
        char* first = nullptr;
        ASSERT_GT(StreamSaveAnnotation(reliabilityKey, 0, &first), 0);
        load(pageRecord(500));
        char* second = first;
        ASSERT_GT(StreamSaveAnnotation(reliabilityKey, 1, &second), 0);
        stream = second;
        std::free(first);
        std::free(second);
        std::ofstream(file, std::ios::binary) << onDisk(stream);
        original = bytesOf(file);
        fillLayer();
    }

    void TearDown() override
    {
        DestroyAnnotation(reliabilityKey);
        LayerRegistry::instance().releaseAll();
        vellum_window_destroy(window);
        ui::setDefaultBackend(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        EXPECT_EQ(gdi::liveObjects().total(), 0) << "graphics objects leaked";
    }

    // The layer: three rectangles, one selected.
    void fillLayer()
    {
        load(pageRecord(10) + "\n" + pageRecord(30) + "\n" + pageRecord(50));
        MouseMon(reliabilityKey, VELLUM_WM_LBUTTONDOWN, 0, VELLUM_MAKE_POSITION(10, 50));
    }

    void load(const std::string& records)
    {
        std::string block;
        size_t start = 0;
        while (start < records.size()) {
            size_t end = records.find('\n', start);
            if (end == std::string::npos)
                end = records.size();
            const std::string record = records.substr(start, end - start) + "\n";
            block += std::to_string(record.size()) + " " + record;
            start = end + 1;
        }
        char header[64];
        std::snprintf(header, sizeof header, "%10zu %10d\n%2d %10d %10zu\n", 47 + block.size(), 25, 0, 47, block.size());
        ASSERT_GT(StreamLoadAnnotation(reliabilityKey, 0, (header + block).c_str()), 0);
    }

    static std::string bytesOf(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static std::string onDisk(const std::string& container)
    {
        std::string bytes;
        for (char c : container) {
            if (c == '\n')
                bytes.push_back('\r');
            bytes.push_back(c);
        }
        return bytes;
    }
    // A stamp library of two text stamps and an image stamp, as the file holds it.
    static std::string stampLibraryBytes()
    {
        const std::string font = "\aTimes New Roman\a0 -13 0 0 0 400 0 0 0 0 3 2 1 18\n";
        return onDisk("3\n1 NEW\aNew" + font + "1 OLD\aOld" + font + "0 SIGNATURE\a/pictures/sig.png\n");
    }
    // Reads the library and adds a stamp, edits one and deletes one, as a session of the
    // stamp dialog may, for a WriteStampLibrary to write.
    static void changeStampLibraryInMemory(const std::string& library)
    {
        ReadStampLibrary(library);
        StampLibrary& memory = StampLibrary::instance();
        StampEntry added;
        added.stampName.assign("ADDED");
        added.stampText.assign("Added");
        memory.append(added);
        memory.record(0)->entry.stampText.assign("Newer");
        memory.record(2)->entry.stampType = stampType::deleted;
    }
    // Names in the folder other than the container file and the files a test put there.
    std::vector<std::string> leftovers() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (name != "pages.ann" && std::find(ownFiles.begin(), ownFiles.end(), name) == ownFiles.end())
                names.push_back(name);
        }
        return names;
    }

    VellumWindow* window = nullptr;
    std::shared_ptr<ui::ScriptedBackend> backend;
    std::filesystem::path folder;
    std::string file;
    std::string stream;   // pages 0 and 1
    std::string original; // the file's bytes
    std::vector<std::string> ownFiles; // names of further files the test keeps in the folder

private:
    static inline int counter = 0;
};

} // namespace vellum::test
