// vellum-demo <out.png>: draws the demonstration scene of the graphics layer.
#include <cstdio>
#include <string>

#include "DemoScene.h"
#include "PngWriter.h"
#include "platform/gdi/Bitmap.h"

// Exit status is 2 for wrong usage, 1 for a failed write and 0 for success. Arguments are checked
// first, so a usage error draws nothing.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: vellum-demo <out.png>\n");
        return 2;
    }
    vellum::gdi::Bitmap surface = vellum::demo::DemoScene::render();
    std::string error;
    if (!vellum::demo::PngWriter::write(surface, argv[1], error)) {
        std::fprintf(stderr, "vellum-demo: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
