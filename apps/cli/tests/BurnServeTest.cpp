// vellum burn --serve: requests read one after another, each burnt as its own `vellum burn`
// would burn it and answered with that burn's status and messages.
#include "CliFixture.h"

#include <sstream>

namespace {

using namespace clitest;

struct Answer {
    int status;
    std::string messages;
};

// The answers of a server's standard output: "STATUS LENGTH\n" and LENGTH bytes each.
std::vector<Answer> answersOf(const std::string& out)
{
    std::vector<Answer> answers;
    size_t at = 0;
    while (at < out.size()) {
        const size_t line = out.find('\n', at);
        if (line == std::string::npos)
            break;
        std::istringstream header(out.substr(at, line - at));
        Answer answer{};
        size_t length = 0;
        header >> answer.status >> length;
        answer.messages = out.substr(line + 1, length);
        answers.push_back(answer);
        at = line + 1 + length;
    }
    return answers;
}

class BurnServeTest : public CliTest {
protected:
    void SetUp() override
    {
        CliTest::SetUp();
        for (const char* name : {"a.tif", "b.tif"}) {
            makeBilevelTiff(path(name), 1, 64, 64);
            writeBytes(path(std::string(name) + ".vlm"), onDisk(container({{0, framed({"[HILITE] 4 4 40 30 FF"})}})));
        }
    }
};

TEST_F(BurnServeTest, EachRequestIsBurntAsItsOwnBurnWouldBeAndAFailureEndsOnlyItsRequest)
{
    ASSERT_EQ(vellum({"burn", path("a.tif"), "-o", path("a-alone.png")}).status, 0);
    ASSERT_EQ(vellum({"burn", path("b.tif"), "-o", path("b-alone.tif")}).status, 0);
    const Outcome served = shell(R"(printf 'a.tif\0a.png\0missing.tif\0m.png\0b.tif\0b.tif.out.tif\0' | $VELLUM burn --serve)");
    ASSERT_EQ(served.status, 0) << served.err;
    const std::vector<Answer> answers = answersOf(served.out);
    ASSERT_EQ(answers.size(), 3u) << served.out;
    EXPECT_EQ(answers[0].status, 0);
    EXPECT_EQ(answers[1].status, 1);
    EXPECT_NE(answers[1].messages.find("vellum: missing.tif: "), std::string::npos) << answers[1].messages;
    EXPECT_EQ(answers[2].status, 0);
    EXPECT_EQ(bytesOf(path("a.png")), bytesOf(path("a-alone.png")));
    EXPECT_EQ(bytesOf(path("b.tif.out.tif")), bytesOf(path("b-alone.tif")));
    EXPECT_FALSE(fs::exists(path("m.png")));
    EXPECT_EQ(served.err, ""); // every message went into its answer
}

TEST_F(BurnServeTest, WrongRequestsAndCommandLines)
{
    // A field past any path is answered as a wrong request; the server goes on.
    const Outcome tooLong = shell(R"(head -c 70000 /dev/zero | tr '\0' x > long; printf '\0x.png\0a.tif\0a.png\0' >> long;)"
                                  R"( $VELLUM burn --serve < long)");
    ASSERT_EQ(tooLong.status, 0) << tooLong.err;
    const std::vector<Answer> answers = answersOf(tooLong.out);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].status, 2);
    EXPECT_EQ(answers[1].status, 0);

    const Outcome cut = shell(R"(printf 'a.tif\0a.png' | $VELLUM burn --serve)");
    EXPECT_EQ(cut.status, 2);
    EXPECT_NE(cut.err.find("ended inside a request"), std::string::npos) << cut.err;
    for (const std::vector<std::string>& words :
         {std::vector<std::string>{"burn", "--serve", "-j", "2"}, {"burn", "--serve", "-o", "x.png"},
          {"burn", "--serve", path("a.tif")}}) {
        const Outcome refused = vellum(words);
        EXPECT_EQ(refused.status, 2) << words.back();
        EXPECT_EQ(refused.out, "");
    }
    // Options every request would be refused for end the server before it reads any.
    for (const char* options : {"-p 0", "-p 3-1", "-p x", "--dpi 5", "--depth grey", "--colour --depth keep"}) {
        const Outcome refused = shell(std::string(R"(printf 'a.tif\0a.png\0' | $VELLUM burn --serve )") + options);
        EXPECT_EQ(refused.status, 2) << options << ": " << refused.err;
        EXPECT_EQ(refused.out, "") << options;
        EXPECT_NE(refused.err.find("vellum burn --help"), std::string::npos) << options << ": " << refused.err;
    }
    const Outcome zeroBased = shell(R"(printf 'a.tif\0z.png\0' | $VELLUM --zero-based burn --serve -p 0)");
    EXPECT_EQ(zeroBased.status, 0) << zeroBased.err;
    ASSERT_EQ(answersOf(zeroBased.out).size(), 1u);
    EXPECT_EQ(answersOf(zeroBased.out)[0].status, 0);
}

} // namespace
