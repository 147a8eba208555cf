// vellum export --pdf/--xfdf and vellum import --pdf/--xfdf through the real command line:
// the container file comes back byte for byte both ways, the author is set, and words
// that do not go together are refused before anything is written.
#include "CliFixture.h"

using namespace clitest;

// The container's bytes are kept before the first export, and every import writes a new file that
// must equal them. A comparison of records alone would miss a change in how the container is laid
// out.
TEST_F(CliTest, PdfAndXfdfExportAndImportGiveTheContainerBack)
{
    const std::string scan = path("scan.tif");
    makeBilevelTiff(scan, 2, 400, 300);
    ASSERT_EQ(vellum({"add", scan + ".vlm", "-p", "2", "rectangle", "10", "20", "100", "60", "2", "0", "1", "100", "#FF0000"}).status, 0);
    // The label's text is Grüße in UTF-8, which takes characters outside ASCII through both
    // formats. The literal is split before the last letter because e is a hexadecimal digit and
    // would otherwise be read as part of the escape before it.
    ASSERT_EQ(vellum({"add", scan + ".vlm", "-p", "1", "label", "30", "40", "120", "30", "#FFFF00", "#FFFF00", "#000000", "Arial",
                      "14", "Gr\xc3\xbc\xc3\x9f" "e"}).status, 0);
    const std::string original = bytesOf(scan + ".vlm");

    const Outcome pdf = vellum({"export", scan, "--pdf", path("scan.pdf")});
    ASSERT_EQ(pdf.status, 0) << pdf.err;
    EXPECT_EQ(pdf.out, path("scan.pdf") + ": 2 annotations written\n");
    const Outcome fromPdf = vellum({"import", "--pdf", path("scan.pdf"), "-o", path("back.vlm")});
    ASSERT_EQ(fromPdf.status, 0) << fromPdf.err;
    // Both annotations must come back as Vellum wrote them. The zero matters: it shows that
    // neither was rebuilt from the keys other programs use.
    EXPECT_EQ(fromPdf.out, path("scan.pdf") + ": 2 annotations taken in (2 as Vellum wrote them, 0 rebuilt from their standard keys)\n");
    EXPECT_EQ(bytesOf(path("back.vlm")), original);

    // XFDF carries the author in the title attribute. This same file is imported below and must
    // still give the original bytes, so the author does not find its way into the container.
    const Outcome xfdf = vellum({"export", scan, "--xfdf", path("scan.xfdf"), "--author", "J\xc3\xb6rg"});
    ASSERT_EQ(xfdf.status, 0) << xfdf.err;
    EXPECT_NE(bytesOf(path("scan.xfdf")).find("title=\"J\xc3\xb6rg\""), std::string::npos);
    ASSERT_EQ(vellum({"export", scan, "--xfdf", path("nobody.xfdf"), "--no-author"}).status, 0);
    EXPECT_EQ(bytesOf(path("nobody.xfdf")).find("title="), std::string::npos);
    const Outcome fromXfdf = vellum({"import", "--xfdf", path("scan.xfdf"), "-o", path("again.vlm")});
    ASSERT_EQ(fromXfdf.status, 0) << fromXfdf.err;
    EXPECT_EQ(bytesOf(path("again.vlm")), original);
    // Naming the scan with --document must not move or alter anything here, since the file was
    // exported from that same scan.
    const Outcome placed = vellum({"import", "--xfdf", path("scan.xfdf"), "--document", scan, "-o", path("placed.vlm")});
    ASSERT_EQ(placed.status, 0) << placed.err;
    EXPECT_EQ(bytesOf(path("placed.vlm")), original);
}

TEST_F(CliTest, PdfWordsThatDoNotGoTogetherAreRefused)
{
    const std::string scan = path("scan.tif");
    makeBilevelTiff(scan, 1, 100, 100);
    ASSERT_EQ(vellum({"add", scan + ".vlm", "-p", "1", "rectangle", "1", "2", "30", "40"}).status, 0);
    // None of the PDF and XFDF files named here exists, so the import cases too must be refused
    // for their words, with status 2, and not for a file that cannot be read.
    const std::vector<std::vector<std::string>> refused = {
        {"export", scan, "--pdf", path("a.pdf"), "--xfdf", path("a.xfdf")},
        {"export", scan, "--xfdf", path("a.xfdf"), "--flatten"},
        {"export", scan, "--pdf", path("a.pdf"), "--author", "x", "--no-author"},
        {"import", "--pdf", path("a.pdf"), "--document", scan, "-o", path("a.vlm")},
        {"import", "--xfdf", path("a.xfdf")},
    };
    for (const auto& words : refused) {
        const Outcome out = vellum(words);
        EXPECT_EQ(out.status, 2) << words[3] << ": " << out.err;
        // Looked at after each case, so a file left by one refusal is reported with the words that
        // made it.
        EXPECT_FALSE(fs::exists(path("a.pdf")) || fs::exists(path("a.xfdf")) || fs::exists(path("a.vlm")));
    }
    // The output the input: refused with a reason, the input kept.
    const Outcome over = vellum({"export", scan, "--pdf", scan});
    // The status is 1 and not 2: the words go together, and it is the file they name that is
    // refused.
    EXPECT_EQ(over.status, 1);
    EXPECT_NE(over.err.find("never written over"), std::string::npos) << over.err;
}

// An encrypted PDF's password from the command line or, out of other users' sight, from the
// environment; the command line's wins.
TEST_F(CliTest, AnEncryptedPdfOpensWithItsPasswordFromTheCommandLineOrTheEnvironment)
{
    const std::string scan = path("scan.tif");
    makeBilevelTiff(scan, 1, 200, 100);
    ASSERT_EQ(vellum({"add", scan + ".vlm", "-p", "1", "hilite", "1", "2", "30", "40"}).status, 0);
    ASSERT_EQ(vellum({"export", scan, "--pdf", path("plain.pdf")}).status, 0);
    // The first password is the one for readers, the second the owner's; either opens the file,
    // and the cases use both.
    ASSERT_EQ(shell("'" VELLUM_QPDF "' --encrypt reader-secret owner-secret 256 -- plain.pdf locked.pdf").status, 0)
        << "qpdf encrypts the fixture (scripts/setup-deps installs it)";
    // The exported annotations come from the container named after the document, so the encrypted
    // copy needs one under its own name.
    fs::copy_file(scan + ".vlm", path("locked.pdf.vlm"));
    // The last two cases settle which password wins: a wrong one in the environment does no harm
    // beside a right option, and a right one there does not rescue a wrong option.
    struct Case {
        std::string environment, option; // VELLUM_PDF_PASSWORD, --password; empty: not given
        int status;
    } cases[] = {{"", "", 1}, {"", "reader-secret", 0}, {"reader-secret", "", 0}, {"guess", "", 1},
                 {"guess", "owner-secret", 0}, {"owner-secret", "guess", 1}};
    for (const Case& c : cases) {
        // The variable is removed explicitly when a case gives none; otherwise one set in the
        // tester's own environment would be inherited.
        std::string command = c.environment.empty() ? "env -u VELLUM_PDF_PASSWORD" : "env VELLUM_PDF_PASSWORD=" + quote(c.environment);
        command += " \"$VELLUM\" export locked.pdf --pdf out.pdf";
        if (!c.option.empty())
            command += " --password " + quote(c.option);
        const Outcome run = shell(command);
        EXPECT_EQ(run.status, c.status) << c.environment << " / " << c.option << ": " << run.err;
        EXPECT_EQ(fs::exists(path("out.pdf")), c.status == 0) << c.environment << " / " << c.option;
        // Removed so that the next case's check sees only its own output. After a refusal there is
        // nothing to remove, which fs::remove does not treat as an error.
        fs::remove(path("out.pdf"));
    }
}
