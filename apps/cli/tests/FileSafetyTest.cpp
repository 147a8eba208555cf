// What the tool reads and writes by name: it reads only regular files, never waiting on a
// FIFO or reading a device without end, and writes through symbolic links to the file they
// name, refusing to put a file in the place of a FIFO or a device.
#include "CliFixture.h"

#include <sys/stat.h>

namespace {

using namespace clitest;

bool isFifo(const std::string& file)
{
    struct stat info {};
    return ::lstat(file.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
}

// Every command that reads a container or an export, given a FIFO and a device. A FIFO
// that nobody writes would keep a reader waiting forever: `timeout` ends such a run, which
// then fails the expectations.
TEST_F(CliTest, InputsThatAreNoRegularFilesAreRefusedUnread)
{
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
    makeBilevelTiff(path("scan.tif"), 1, 16, 16);
    for (const std::string& input : {path("pipe"), std::string("/dev/zero")}) {
        const std::vector<std::vector<std::string>> commands = {
            {"list", input},
            {"records", input},
            {"check", input},
            {"export", input, "--json"},
            {"export", input, "-p", "1", "--svg"},
            {"burn", path("scan.tif"), "-a", input, "-o", path("out.tif")},
            {"burn", input, "-o", path("out.tif")},
            {"import", input, "-o", path("out.vlm")},
            {"add", input, "-p", "1", "hilite", "1", "2", "3", "4"},
        };
        for (const std::vector<std::string>& words : commands) {
            std::string command = "timeout 20 " + quote(VELLUM_CLI);
            for (const std::string& word : words)
                command += " " + quote(word);
            const Outcome run = this->run(command);
            EXPECT_EQ(run.status, 1) << words[0] << " " << input;
            EXPECT_NE(run.err.find(input + ": not a regular file"), std::string::npos) << words[0] << ": " << run.err;
        }
    }
    EXPECT_TRUE(isFifo(path("pipe")));
    EXPECT_FALSE(fs::exists(path("out.tif")));
    EXPECT_FALSE(fs::exists(path("out.vlm")));
}

TEST_F(CliTest, OutputsFollowLinksAndRefuseFifos)
{
    ASSERT_EQ(vellum({"add", path("a.vlm"), "-p", "1", "hilite", "1", "2", "3", "4"}).status, 0);
    ASSERT_EQ(vellum({"export", path("a.vlm"), "--json", "-o", path("a.json")}).status, 0);
    const std::string json = bytesOf(path("a.json"));
    const std::string container = bytesOf(path("a.vlm"));
    struct Case {
        std::vector<std::string> words;
        std::string bytes;
    } cases[] = {
        {{"export", path("a.vlm"), "--json", "-o"}, json},
        {{"import", path("a.json"), "-o"}, container},
    };
    fs::create_directory(folder / "real");
    for (const Case& c : cases) {
        // A link, a link to a link and a link to a file not there yet: the file at the end
        // of the chain is written, the links stay.
        for (const char* name : {"target", "new"})
            fs::remove(folder / "real" / name);
        writeBytes(path("real/target"), "old");
        fs::remove(path("link"));
        fs::remove(path("chain"));
        fs::remove(path("dangling"));
        fs::create_symlink("real/target", path("link"));
        fs::create_symlink("link", path("chain"));
        fs::create_symlink("real/new", path("dangling"));
        for (const char* name : {"link", "chain", "dangling"}) {
            std::vector<std::string> words = c.words;
            words.push_back(path(name));
            const Outcome run = vellum(words);
            EXPECT_EQ(run.status, 0) << words[0] << " " << name << ": " << run.err;
            EXPECT_TRUE(fs::is_symlink(path(name))) << name;
        }
        EXPECT_EQ(bytesOf(path("real/target")), c.bytes) << c.words[0];
        EXPECT_EQ(bytesOf(path("real/new")), c.bytes) << c.words[0];

        fs::remove(path("pipe"));
        ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
        std::vector<std::string> words = c.words;
        words.push_back(path("pipe"));
        const Outcome refused = vellum(words);
        EXPECT_EQ(refused.status, 1) << c.words[0];
        EXPECT_NE(refused.err.find(path("pipe") + ": not a regular file"), std::string::npos) << refused.err;
        EXPECT_TRUE(isFifo(path("pipe"))) << c.words[0] << " put a file in the FIFO's place";
    }
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename().string().rfind(".vellum~", 0), std::string::npos) << entry.path();
}

} // namespace
