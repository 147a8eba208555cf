#include "document/ContainerWriter.h"
#include "document/RecoveryFile.h"
#include "document/RecoveryReading.h"

#include <gtest/gtest.h>

#include <vellum/annotation.h>
#include <vellum/host.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using State = RecoveryFile::Contents::State;

// A recovery file as the viewer writes it: a container of two pages (0 and 3), each with a
// rectangle, made by the library; scratch files in a folder of the test's own.
class RecoveryFileTest : public testing::Test {
protected:
    void SetUp() override {
        directory_ = fs::temp_directory_path() / ("vellum-viewer-recovery-" + std::to_string(::getpid()));
        fs::create_directories(directory_);
        {
            ContainerWriter writer(900, "");
            ASSERT_TRUE(writer.valid());
            ASSERT_GE(CreateRectangle(900, 10, 20, 100, 50, 1, 0, 0, 0, 0xFF, 0), 0);
            container_ = writer.layer().putInto(0, "");
            container_ = writer.layer().putInto(3, container_);
        }
        ASSERT_GT(container_.size(), 22u);
    }
    void TearDown() override {
        fs::remove_all(directory_);
        EXPECT_EQ(vellum_live_objects(), 0);
    }

    std::string containerPath() const { return (directory_ / "letter.tif.vlm").string(); }
    // A file left behind by a viewer of an earlier version, which named it so.
    std::string path() const { return containerPath() + ".recovery"; }
    RecoveryFile::Contents read() const { return RecoveryFile::read(path()); }
    void write(const std::string& bytes) const { std::ofstream(path(), std::ios::binary) << bytes; }
    static std::string bytesOf(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path directory_;
    std::string container_;
};

TEST_F(RecoveryFileTest, ASoundFileReadsAsTheContainerItHolds) {
    write(container_);
    RecoveryFile::Contents contents = read();
    EXPECT_EQ(contents.state, State::Sound) << contents.problem;
    EXPECT_EQ(contents.container, container_);
    // A copy that passed through an editor with CR LF line ends reads the same.
    std::string crlf;
    for (char c : container_) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    write(crlf);
    contents = read();
    EXPECT_EQ(contents.state, State::Sound) << contents.problem;
    EXPECT_EQ(contents.container, container_);
    EXPECT_EQ(RecoveryFile::read((directory_ / "none.vlm.recovery").string()).state, State::Missing);
}

// Whatever does not read whole is damaged, with its reason, and none of it is handed on.
TEST_F(RecoveryFileTest, WhatDoesNotReadWholeIsDamaged) {
    const size_t secondBlock = std::stoul(container_.substr(22 + 25 + 3, 10));
    std::string lengthRaised = container_;
    lengthRaised[secondBlock] = static_cast<char>(lengthRaised[secondBlock] + 1);
    std::string offsetOutside = container_;
    offsetOutside.replace(22 + 25 + 3, 10, "     99999");
    std::string recordBroken = container_;
    recordBroken[container_.size() - 1] = ' ';  // the last record's line feed
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"zeros of a sparse file", std::string(4096, '\0')},
        {"cut short in its last block", container_.substr(0, container_.size() - 9)},
        {"longer than its header says", container_ + "4 [X]\n"},
        {"a record's length raised", lengthRaised},
        {"a directory offset outside it", offsetOutside},
        {"a record without its line feed", recordBroken},
        {"a person's text", "0000000012 0000000025 notes of mine\n"},
    };
    for (const auto& damage : cases) {
        write(damage.bytes);
        const RecoveryFile::Contents contents = read();
        EXPECT_EQ(contents.state, State::Damaged) << damage.what;
        EXPECT_FALSE(contents.problem.empty()) << damage.what;
        EXPECT_TRUE(contents.container.empty()) << damage.what;
    }
}

// A FIFO in its place answers at once; a file beyond any container's size is refused by its
// size alone (a sparse one of a few bytes on disk).
TEST_F(RecoveryFileTest, AFifoOrAnOversizedFileIsRefusedWithoutReadingIt) {
    ASSERT_EQ(::mkfifo(path().c_str(), 0600), 0);
    EXPECT_EQ(read().state, State::Damaged);
    fs::remove(path());
    write(container_);
    fs::resize_file(path(), RecoveryFile::kMaxBytes + 1);
    const RecoveryFile::Contents contents = read();
    EXPECT_EQ(contents.state, State::Damaged);
    EXPECT_NE(contents.problem.find("larger"), std::string::npos) << contents.problem;
}

// Put aside under a free name, never over one put aside before; the recovery name is free.
TEST_F(RecoveryFileTest, PuttingAsideKeepsEveryEarlierCopy) {
    std::string error;
    write("first");
    const std::string first = RecoveryFile::ownerless(containerPath())->putAside(error);
    write("second");
    const std::string second = RecoveryFile::ownerless(containerPath())->putAside(error);
    ASSERT_FALSE(first.empty()) << error;
    ASSERT_FALSE(second.empty()) << error;
    EXPECT_NE(first, second);
    EXPECT_FALSE(fs::exists(path()));
    EXPECT_EQ(bytesOf(first), "first");
}

// Each viewer writes a file of its own and holds it locked while it runs: two on one
// document keep two recoveries, and only one whose viewer has gone is offered, to one
// viewer at a time. Files put aside and temporaries are never offered.
TEST_F(RecoveryFileTest, OnlyFilesOfViewersThatHaveGoneAreOffered) {
    std::string error;
    std::optional<RecoveryFile> first(RecoveryFile::own(containerPath()));
    ASSERT_TRUE(first->write("first viewer's", error)) << error;
    RecoveryFile second = RecoveryFile::own(containerPath());
    ASSERT_NE(second.path(), first->path());
    ASSERT_TRUE(second.write("second viewer's", error)) << error;
    ASSERT_TRUE(second.write("second viewer's, changed", error)) << error;  // replaced, still held
    EXPECT_EQ(bytesOf(first->path()), "first viewer's");
    std::ofstream(containerPath() + ".recovery-1.damaged") << "put aside";
    std::ofstream(containerPath() + ".recovery-1.new") << "half written";
    EXPECT_FALSE(RecoveryFile::ownerless(containerPath())) << "a live viewer's file was offered";

    const std::string left = first->path();
    first.reset();  // ends as a crash leaves it: the file stays, its lock goes
    std::optional<RecoveryFile> offered = RecoveryFile::ownerless(containerPath());
    ASSERT_TRUE(offered);
    EXPECT_EQ(offered->path(), left);
    EXPECT_EQ(offered->read().container.size(), 0u);  // not a container: damaged, yet offered
    EXPECT_FALSE(RecoveryFile::ownerless(containerPath())) << "offered to two viewers at once";
    offered->remove();
    EXPECT_FALSE(fs::exists(left));
    EXPECT_EQ(bytesOf(second.path()), "second viewer's, changed");

    // One of a process gone long ago that had this one's id: offered, and not taken for
    // this viewer's next file.
    const std::string stale = containerPath() + ".recovery-" + std::to_string(::getpid());
    std::ofstream(stale) << "stale";
    const RecoveryFile next = RecoveryFile::own(containerPath());
    EXPECT_NE(next.path(), stale);
    offered = RecoveryFile::ownerless(containerPath());
    ASSERT_TRUE(offered);
    EXPECT_EQ(offered->path(), stale);
}

// The contents arrive on the main loop's thread; a reading ended before that hands nothing.
TEST_F(RecoveryFileTest, ReadingAsideDeliversOnTheMainLoop) {
    write(container_);
    std::optional<RecoveryFile::Contents> got;
    const RecoveryFile file = *RecoveryFile::ownerless(containerPath());
    RecoveryReading reading(file, [&got](RecoveryFile::Contents contents) { got = std::move(contents); });
    while (!reading.delivered()) g_main_context_iteration(nullptr, TRUE);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->state, State::Sound);
    EXPECT_EQ(got->container, container_);

    bool called = false;
    { RecoveryReading ended(file, [&called](RecoveryFile::Contents) { called = true; }); }
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    EXPECT_FALSE(called);
}

}  // namespace
