// vellum check: values a kind cannot draw as meant and pictures that cannot be found are
// warnings (exit 0, or 1 with --strict); damage stays a failure.
#include "CliFixture.h"

namespace {

using namespace clitest;

TEST_F(CliTest, CheckWarnsOfValuesAKindCannotDrawAndFailsOnlyWhenStrict)
{
    fs::create_directories(folder / "pictures");
    makeBilevelTiff(path("pictures/logo.tif"), 1, 8, 8);
    struct Case {
        std::string name, record, warning; // warning empty: none
    } cases[] = {
        {"negative width", "[RECTANGLE] 10 10 -5 4 1 0 1 100 0 FFFFFF", "has a negative width (-5)"},
        {"negative height", "[HILITE] 10 10 5 -4 FFFF", "has a negative height (-4)"},
        {"colour", "[LINE] 1 2 3 4 1 0 1000000", "has the line colour 0x1000000 is above 0xFFFFFF"},
        {"fewer points", "[POLYLINE] 3 1 0 0\a1 1\a2 2", "has a count of 3 points, but 2 given"},
        {"more points", "[FREEHAND] 1 1 0 0\a1 1\a2 2", "has a count of 1 points, but 2 given (those past"},
        {"missing picture", "[IMAGE] 1 1 8 8 FFFFFF gone/logo.png", "has the picture \"gone/logo.png\" is not found"},
        {"picture beside the container", "[IMAGE] 1 1 8 8 FFFFFF /elsewhere/pictures/logo.tif", ""},
        {"picture from the container's folder", "[IMAGE] 1 1 8 8 FFFFFF pictures/logo.tif", ""},
        {"sound", "[POLYGON] 2 1 0 1 100 0 FFFFFF\a1 1\a2 2", ""},
    };
    // The picture found beside the container by its file name.
    makeBilevelTiff(path("logo.tif"), 1, 8, 8);
    // From another folder: relative picture paths are the container's.
    const auto checkFromRoot = [&](const std::string& options) {
        return shell("cd / && \"$VELLUM\" check " + options + quote(path("doc.vlm")));
    };
    for (const Case& c : cases) {
        writeBytes(path("doc.vlm"), onDisk(container({{0, framed({c.record})}})));
        const Outcome run = checkFromRoot("");
        const Outcome strict = checkFromRoot("--strict ");
        EXPECT_EQ(run.status, 0) << c.name << ": " << run.err;
        if (c.warning.empty()) {
            EXPECT_EQ(run.err, "") << c.name;
            EXPECT_EQ(strict.status, 0) << c.name;
            continue;
        }
        EXPECT_NE(run.err.find(": warning: page 1, offset 47: the " + c.record.substr(1, c.record.find(']') - 1)
                               + " record " + c.warning),
                  std::string::npos)
            << c.name << ":\n" << run.err;
        EXPECT_NE(run.out.find("sound: 1 page, 1 record, 1 warning"), std::string::npos) << c.name << ": " << run.out;
        EXPECT_EQ(strict.status, 1) << c.name;
    }
    // Damage is a failure with or without warnings.
    writeBytes(path("doc.vlm"), onDisk(container({{0, framed({"[HILITE] 1 2", "[HILITE] 1 1 -3 3 FFFF"})}})));
    EXPECT_EQ(vellum({"check", path("doc.vlm")}).status, 1);
}

} // namespace
