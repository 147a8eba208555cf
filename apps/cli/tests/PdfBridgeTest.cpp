// The PDF libraries are opened when first needed, not linked: the test program finds them
// through its run path as the tool does, runs the PDF commands in its own process, and a
// library that cannot be opened or lacks an entry point is named with the loader's reason.
#include "CliFixture.h"

#include "DynamicLibrary.h"
#include "ImportCommand.h"
#include "PdfBridge.h"
#include "PopplerLibrary.h"

using namespace clitest;

TEST_F(CliTest, ThePdfCommandsRunInTheCallersProcessOverTheOpenedBridge)
{
    const std::string scan = path("scan.tif");
    makeBilevelTiff(scan, 1, 200, 100);
    ASSERT_EQ(vellum({"add", scan + ".vlm", "-p", "1", "rectangle", "10", "20", "100", "60"}).status, 0);
    ASSERT_EQ(vellum({"export", scan, "--pdf", path("scan.pdf")}).status, 0);
    EXPECT_EQ(ImportCommand::run({"--pdf", path("scan.pdf"), "-o", path("back.vlm")}), 0);
    EXPECT_EQ(bytesOf(path("back.vlm")), bytesOf(scan + ".vlm"));
    std::string error;
    EXPECT_NE(PopplerLibrary::get(error), nullptr) << error;
}

TEST(DynamicLibrary, AMissingLibraryOrEntryPointIsNamedWithTheLoadersReason)
{
    std::string error;
    EXPECT_FALSE(DynamicLibrary::open("libvellum-no-such-library.so", error));
    EXPECT_NE(error.find("libvellum-no-such-library.so"), std::string::npos) << error;

    error.clear();
    const DynamicLibrary bridge = DynamicLibrary::open(PdfBridge::kLibraryName, error);
    ASSERT_TRUE(bridge) << error;
    void (*missing)() = nullptr;
    EXPECT_FALSE(bridge.resolve("vellum_pdf_no_such_function", missing, error));
    EXPECT_EQ(missing, nullptr);
    EXPECT_NE(error.find("vellum_pdf_no_such_function"), std::string::npos) << error;
    decltype(&vellum_pdf_last_error) lastError = nullptr;
    EXPECT_TRUE(bridge.resolve("vellum_pdf_last_error", lastError, error));
    EXPECT_NE(lastError, nullptr);
}
