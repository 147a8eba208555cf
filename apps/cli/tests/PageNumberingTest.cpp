// Pages as people number them, from 1, in every command that takes or prints one; page 0
// refused naming --zero-based, which numbers them from 0 before or after the command.
#include "CliFixture.h"

#include <algorithm>

namespace {

using namespace clitest;

// Each test starts from a three-page scan and a container that holds pages 1 and 3 only. The gap
// at page 2 keeps two refusals apart: the container "holds no page 2", though the scan has one,
// while the scan itself "has no page 4".
class PageNumberingTest : public CliTest {
protected:
    void SetUp() override
    {
        CliTest::SetUp();
        // The container bears the scan's name with .vlm added, which is where burn looks for it
        // when no -a is given.
        container = path("scan.tif.vlm");
        makeBilevelTiff(path("scan.tif"), 3, 40, 30);
        // The first and the last page of the picture hold a highlight each.
        ASSERT_EQ(vellum({"add", container, "-p", "1", "hilite", "1", "1", "5", "5"}).status, 0);
        // The coordinates differ from those on page 1 (3 3 against 1 1), so a printed record shows
        // which page it came from.
        ASSERT_EQ(vellum({"add", container, "-p", "3", "hilite", "3", "3", "5", "5"}).status, 0);
    }

    std::string container;
};

TEST_F(PageNumberingTest, PagesCountFromOneAndZeroBasedCountsFromZero)
{
    // The commands that take a single page share this wording. Burn has its own, which names -p,
    // because there the zero may stand inside a list or range such as 0-2.
    const std::string zeroRefused = "a page number is 0, but pages count from 1 (the first page is 1; --zero-based counts "
                                    "them from 0)";
    // The words C, S and O stand for the container, the scan and the output picture until the loop
    // puts the paths in. Status 2 means that the number can be no page at all, status 1 that the
    // file lacks the page: counted from 1, page 100 is allowed but absent (1), and 101 is out of
    // range (2). With --zero-based the same border lies between 99 and 100.
    struct Case {
        std::vector<std::string> words;
        int status;
        std::string said; // in standard output for status 0, else in standard error
    } cases[] = {
        {{"records", "C", "-p", "1"}, 0, "[HILITE] 1 1 5 5 FFFF\n"},
        {{"records", "C", "-p", "0"}, 2, zeroRefused},
        {{"records", "C", "--zero-based", "-p", "0"}, 0, "[HILITE] 1 1 5 5 FFFF\n"},
        {{"--zero-based", "records", "C", "-p", "2"}, 0, "[HILITE] 3 3 5 5 FFFF\n"},
        {{"records", "C", "-p", "100"}, 1, "holds no page 100"},
        {{"records", "C", "-p", "101"}, 2, "a page number must be from 1 to 100, not 101"},
        {{"records", "C", "--zero-based", "-p", "99"}, 1, "holds no page 99"},
        {{"records", "C", "--zero-based", "-p", "100"}, 2, "a page number must be from 0 to 99, not 100"},
        {{"records", "C"}, 0, "page 1:\n[HILITE] 1 1 5 5 FFFF\npage 3:\n"},
        {{"records", "C", "--zero-based"}, 0, "page 0:\n[HILITE] 1 1 5 5 FFFF\npage 2:\n"},
        {{"list", "C"}, 0, "page 3: 1 annotation\n"},
        {{"list", "C", "--zero-based"}, 0, "page 2: 1 annotation\n"},
        // JSON holds the container's own page numbers, whatever the command line's.
        {{"list", "C", "--json"}, 0, "{\"page\": 2, \"annotations\""},
        {{"list", "C", "--json", "--zero-based"}, 0, "{\"page\": 2, \"annotations\""},
        {{"export", "C", "--json"}, 0, "{\"page\": 2, \"records\""},
        {{"add", "C", "-p", "0", "hilite", "1", "1", "2", "2"}, 2, zeroRefused},
        {{"export", "C", "-p", "0", "--svg"}, 2, zeroRefused},
        {{"export", "C", "-p", "2", "--svg"}, 1, "holds no page 2"},
        {{"pages", "C", "remove", "0"}, 2, zeroRefused},
        {{"pages", "C", "exchange", "1", "0"}, 2, zeroRefused},
        {{"pages", "C", "copy", "0", "C", "1"}, 2, zeroRefused},
        {{"burn", "S", "-p", "0-2", "-o", "O"}, 2, "a page in -p is 0, but pages count from 1"},
        {{"burn", "S", "-p", "3-2", "-o", "O"}, 2, "the pages 3-2 in -p run backwards"},
        {{"burn", "S", "-p", "4", "-o", "O"}, 1, "has no page 4 (it has 3 pages, 1 to 3)"},
        {{"burn", "S", "-p", "2-4", "-o", "O"}, 1, "has no page 4 (it has 3 pages, 1 to 3)"},
        {{"burn", "S", "--zero-based", "-p", "3", "-o", "O"}, 1, "has no page 3 (it has 3 pages, 0 to 2)"},
    };
    // All cases share one container. Those expected to succeed only print, so no case depends on
    // another having run before it.
    for (Case& c : cases) {
        // Only a word that is exactly C, S or O is replaced, in the case itself, which is why the
        // loop takes it by non-const reference. The label built next therefore shows the real
        // paths.
        for (std::string& word : c.words)
            word = word == "C" ? container : word == "S" ? path("scan.tif") : word == "O" ? path("out.png") : word;
        std::string what;
        for (const std::string& word : c.words)
            what += " " + word;
        const Outcome run = vellum(c.words);
        EXPECT_EQ(run.status, c.status) << what << ": " << run.err;
        // The text is looked for in one stream only, so a refusal printed to standard output fails
        // the case. Both streams are shown on failure.
        EXPECT_NE((c.status == 0 ? run.out : run.err).find(c.said), std::string::npos) << what << ":\n" << run.out << run.err;
    }
}

// The pages of a burn into a single-page format are named by their numbers as given.
TEST_F(PageNumberingTest, BurntPagesAreNamedInTheNumberingGiven)
{
    // A number is put into the name only when several pages are burnt: -p 3 alone gives out.png,
    // while -p 1,3 gives out-1.png and out-3.png. The same two pages asked for as 0,2 with
    // --zero-based become out-0.png and out-2.png.
    struct Case {
        std::vector<std::string> options;
        std::vector<std::string> written;
    } cases[] = {
        {{"-p", "1,3"}, {"out-1.png", "out-3.png"}},
        {{"-p", "1-3"}, {"out-1.png", "out-2.png", "out-3.png"}},
        {{"-p", "3"}, {"out.png"}},
        {{"-p", "0,2", "--zero-based"}, {"out-0.png", "out-2.png"}},
    };
    for (const Case& c : cases) {
        // The folder is made anew for each case and removed at its end, so the listing holds this
        // case's files and no others.
        fs::create_directories(folder / "burnt");
        std::vector<std::string> words = {"burn", path("scan.tif"), "-o", path("burnt/out.png")};
        words.insert(words.end(), c.options.begin(), c.options.end());
        const Outcome run = vellum(words);
        ASSERT_EQ(run.status, 0) << c.options[1] << ": " << run.err;
        std::vector<std::string> written;
        for (const auto& entry : fs::directory_iterator(folder / "burnt"))
            written.push_back(entry.path().filename().string());
        // A directory is listed in no particular order; the expected names are written sorted.
        std::sort(written.begin(), written.end());
        EXPECT_EQ(written, c.written) << c.options[1];
        fs::remove_all(folder / "burnt");
    }
}

TEST_F(PageNumberingTest, EveryHelpThatNamesPagesSaysHowTheyAreNumbered)
{
    EXPECT_NE(vellum({"help"}).out.find("Pages are numbered from 1"), std::string::npos);
    for (const char* command : {"list", "records", "check", "pages", "add", "export", "import", "burn"})
        EXPECT_NE(vellum({"help", command}).out.find("--zero-based"), std::string::npos) << command;
    const std::string man = vellum({"--man"}).out;
    EXPECT_NE(man.find("Pages are numbered from 1"), std::string::npos);
    // The manual page is roff source, in which a hyphen meant literally is written as a backslash
    // and a hyphen. The option is therefore looked for in its escaped form, with each backslash
    // doubled for C++.
    EXPECT_NE(man.find("\\-\\-zero\\-based"), std::string::npos);
}

} // namespace
