// The graphics layer against stored reference pixels: each scene of the files of
// tests/data/fidelity/ (one per family: scenes.txt for shapes on 32 bits, mono.txt for shapes
// on 1-bit surfaces, blits.txt, text.txt with the measured numbers in the last row, clip.txt,
// kinds.txt with the annotation kinds' own text calls)
// carries the hash of what the reference engine drew (scripts/fidelity --refresh). Scenes marked '=' were drawn identically when the data was
// made and must stay so; '~' marks the differences still known, whose pictures (ours |
// reference | difference) lie beside; '?' scenes the reference drew differently from run to
// run and '!' scenes where it drew beyond the call's reach: neither says anything about the
// graphics layer.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "Scene.h"
#include "SceneDrawer.h"
#include "platform/gdi/LiveObjects.h"

namespace vellum::fidelity {
namespace {

// Checks one family's file; false when it is missing.
void checkFamily(const std::string& name) {
    std::ifstream in(std::string(VELLUM_TEST_DATA) + "/fidelity/" + name);
    ASSERT_TRUE(in) << "tests/data/fidelity/" << name << " is missing";
    std::string line;
    int checked = 0, known = 0, mended = 0, untrusted = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        ASSERT_GT(line.size(), 19u) << line;
        unsigned long long stored = std::stoull(line.substr(0, 16), nullptr, 16);
        char mark = line[17];
        Scene scene;
        ASSERT_TRUE(parseScene(line.substr(19), scene)) << line;
        std::vector<uint32_t> pixels = SceneDrawer::draw(scene);
        bool same = pixelHash(pixels.data(), int(pixels.size())) == stored;
        if (mark == '?' || mark == '!') {
            ++untrusted;
        } else if (mark == '=') {
            EXPECT_TRUE(same) << name << ": scene " << scene.id << " no longer draws the reference's pixels: "
                              << line.substr(19);
            ++checked;
        } else {
            ASSERT_EQ(mark, '~') << line;
            ++known;
            mended += same;
        }
    }
    EXPECT_GT(checked, 0) << name;
    if (known)
        std::printf("%s: %d scenes still differ from the reference, %d of them mended since\n", name.c_str(),
                    known - mended, mended);
    if (untrusted) std::printf("%s: %d scenes set aside: the reference is unstable or faulty there\n", name.c_str(), untrusted);
}

TEST(Fidelity, StoredScenesKeepTheReferencePixels) {
    for (const char* family : {"scenes.txt", "mono.txt", "blits.txt", "text.txt", "clip.txt", "kinds.txt"}) {
        SCOPED_TRACE(family);
        checkFamily(family);
    }
    EXPECT_EQ(gdi::liveObjects().total(), 0);
}

}  // namespace
}  // namespace vellum::fidelity
