// The thread's last error after a picture could not be read: the path and why.
#include "PictureFixture.h"

#include "platform/kernel/LastError.h"

#include <fstream>

namespace vellum::test {
namespace {

class PictureErrorTest : public PictureFixture {};

TEST_F(PictureErrorTest, ReadFailuresNameThePictureAndTheReason)
{
    // Held throughout, so the failures below come from the files and not from a missing reader
    // module.
    GraphicsReference reference;
    ASSERT_EQ(LoadGraphics(reference), 1);
    const std::string missing = path("missing.png");
    EXPECT_FALSE(ReadPicture(missing));
    EXPECT_EQ(kernel::lastError().code, kernel::ErrorCode::Picture);
    // Compared whole: a file that cannot be opened is reported with the system's own reason.
    EXPECT_EQ(kernel::lastError().message, "cannot read picture " + missing + ": No such file or directory");

    const std::string damaged = path("damaged.png");
    std::ofstream(damaged) << "not a picture";
    EXPECT_FALSE(ReadPicture(damaged));
    EXPECT_EQ(kernel::lastError().code, kernel::ErrorCode::Picture);
    // rfind from position 0 tests for a prefix, which leaves open whatever detail follows the
    // reason.
    EXPECT_EQ(kernel::lastError().message.rfind("cannot read picture " + damaged + ": no reader decodes it", 0), 0u);
    UnloadGraphics(reference);
}

TEST_F(PictureErrorTest, MissingModulesAreNamed)
{
    std::filesystem::create_directory(path("empty"));
    GraphicsBridge::setModuleFolderForTesting(path("empty"));
    GraphicsReference reference;
    EXPECT_EQ(LoadGraphics(reference), 0);
    EXPECT_EQ(kernel::lastError().code, kernel::ErrorCode::Picture);
    // Both modules are absent, yet one is named, because loading stops at the first step that
    // fails.
    EXPECT_EQ(kernel::lastError().message, "cannot load the picture reader module vota96v3.so");
}

} // namespace
} // namespace vellum::test
