// vellum-fidelity: the graphics layer against reference pixels of the same scenes.
//   generate <seed> <count> <scenes.txt> [family]        seeded random scenes of a family
//            (shapes unless told; mono, blits, text, clip, kinds)
//   draw     <scenes.txt> <pixels.bin>                  the graphics layer's pixels
//   compare  <scenes.txt> <outdir> <N> <run.txt> <run.bin>...
//            tables; the N worst scenes as PNGs
//   refresh  <scenes.txt> <data.txt> <run.txt> <run.bin>...
//            regression data: a hash per scene, PNGs of the scenes that differ beside it
// Each reference run is the scene file it drew (the same scenes in any order) and its pixels;
// scenes whose runs disagree, or whose reference is faulty, are set aside (ReferenceRuns).
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "FidelityReport.h"
#include "PngWriter.h"
#include "ReferenceRuns.h"
#include "Scene.h"
#include "SceneDrawer.h"
#include "SceneGenerator.h"
#include "platform/gdi/Bitmap.h"

namespace {

using namespace vellum::fidelity;

bool readScenes(const std::string& path, std::vector<Scene>& scenes) {
    std::string error;
    if (readSceneFile(path, scenes, error)) return true;
    std::cerr << error << '\n';
    return false;
}

// The scenes and every reference run named from argument `first` on, in pairs.
bool readRuns(int argc, char** argv, int first, std::vector<Scene>& scenes, ReferenceRuns& runs) {
    if (!readScenes(argv[2], scenes)) return false;
    for (int i = first; i + 1 < argc; i += 2) {
        std::string error;
        if (!runs.add(argv[i], argv[i + 1], error)) {
            std::cerr << error << '\n';
            return false;
        }
    }
    for (const Scene& s : scenes)
        if (!runs.pixels(s.id)) {
            std::cerr << "the reference runs do not hold scene " << s.id << '\n';
            return false;
        }
    return true;
}

// A path's file name without its directory and extension.
std::string stem(const std::string& path) {
    std::string name = path.substr(path.find_last_of('/') + 1);
    return name.substr(0, name.rfind('.'));
}

int differing(const uint32_t* a, const uint32_t* b) {
    int n = 0;
    for (int i = 0; i < kScenePixels; ++i) n += (a[i] & 0xFFFFFFu) != (b[i] & 0xFFFFFFu);
    return n;
}

// Ours, the reference and their difference (red where they differ) side by side.
bool writeTriptych(const uint32_t* ours, const uint32_t* reference, const std::string& path) {
    constexpr int kGap = 4;
    vellum::gdi::Bitmap out(3 * kSceneWidth + 2 * kGap, kSceneHeight, 32);
    out.fill(0x808080);
    for (int y = 0; y < kSceneHeight; ++y)
        for (int x = 0; x < kSceneWidth; ++x) {
            uint32_t a = ours[y * kSceneWidth + x] & 0xFFFFFFu, b = reference[y * kSceneWidth + x] & 0xFFFFFFu;
            out.setPixel(x, y, a);
            out.setPixel(kSceneWidth + kGap + x, y, b);
            out.setPixel(2 * (kSceneWidth + kGap) + x, y, a == b ? 0xFFFFFF : 0x0000FF);
        }
    std::string error;
    if (vellum::demo::PngWriter::write(out, path, error)) return true;
    std::cerr << error << '\n';
    return false;
}

int generate(int argc, char** argv) {
    if (argc != 5 && argc != 6) return 2;
    std::vector<Scene> scenes;
    if (!SceneGenerator::generate(argc == 6 ? argv[5] : "shapes", uint32_t(std::stoul(argv[2])), std::stoi(argv[3]),
                                  scenes)) {
        std::cerr << "unknown family " << argv[5] << '\n';
        return 2;
    }
    std::ofstream out(argv[4]);
    for (const Scene& s : scenes) out << formatScene(s) << '\n';
    return out ? 0 : 1;
}

int draw(int argc, char** argv) {
    if (argc != 4) return 2;
    std::vector<Scene> scenes;
    if (!readScenes(argv[2], scenes)) return 1;
    std::ofstream out(argv[3], std::ios::binary);
    for (const Scene& s : scenes) {
        std::vector<uint32_t> pixels = SceneDrawer::draw(s);
        out.write(reinterpret_cast<const char*>(pixels.data()), std::streamsize(pixels.size() * sizeof(uint32_t)));
    }
    return out ? 0 : 1;
}

int compare(int argc, char** argv) {
    if (argc < 7 || (argc - 5) % 2 != 0) return 2;
    std::vector<Scene> scenes;
    ReferenceRuns runs;
    if (!readRuns(argc, argv, 5, scenes, runs)) return 1;
    size_t worst = size_t(std::stoul(argv[4]));
    FidelityReport report;
    std::vector<std::pair<int, size_t>> misses;
    std::vector<std::vector<uint32_t>> ours(scenes.size());
    for (size_t i = 0; i < scenes.size(); ++i) {
        ReferenceVerdict verdict = runs.verdict(scenes[i]);
        ours[i] = SceneDrawer::draw(scenes[i]);
        if (verdict != ReferenceVerdict::Stable) {
            report.setAside(scenes[i], verdict, runs.someRunDrew(scenes[i], ours[i].data()),
                            runs.someRunDrew(scenes[i], ours[i].data(), true));
            continue;
        }
        int off = differing(ours[i].data(), runs.pixels(scenes[i].id));
        report.add(scenes[i], off);
        if (measures(scenes[i].primitive)) report.addAnswers(scenes[i], ours[i].data(), runs.pixels(scenes[i].id));
        if (off) misses.emplace_back(off, i);
    }
    std::cout << "reference runs: " << runs.runs() << "\n\n";
    report.print(std::cout);
    std::sort(misses.begin(), misses.end(), [](auto& a, auto& b) { return a.first > b.first; });
    std::string dir = argv[3];
    for (size_t k = 0; k < std::min(worst, misses.size()); ++k) {
        size_t i = misses[k].second;
        std::string path = dir + "/worst-" + stem(argv[2]) + "-" + std::to_string(k) + "-scene-" +
                           std::to_string(scenes[i].id) + ".png";
        writeTriptych(ours[i].data(), runs.pixels(scenes[i].id), path);
        std::cout << misses[k].first << " pixels off: " << formatScene(scenes[i]) << '\n';
    }
    return 0;
}

int refresh(int argc, char** argv) {
    if (argc < 6 || (argc - 4) % 2 != 0) return 2;
    std::vector<Scene> scenes;
    ReferenceRuns runs;
    if (!readRuns(argc, argv, 4, scenes, runs)) return 1;
    const std::string file = argv[3];
    const std::string dir = file.substr(0, file.find_last_of('/') + 1);
    std::ofstream out(file);
    out << "# The reference engine's pixels of each scene as a hash, from " << runs.runs()
        << " runs in different orders. '=' where\n"
           "# the graphics layer drew the same pixels when this file was made, '~' where it did not;\n"
           "# '?' where the reference's runs disagreed (unstable) and '!' where it drew beyond the\n"
           "# call's reach (faulty): neither is a pass. Made by scripts/fidelity --refresh.\n";
    int same = 0, unstable = 0, faulty = 0;
    for (const Scene& scene : scenes) {
        const uint32_t* ref = runs.pixels(scene.id);
        std::vector<uint32_t> ours = SceneDrawer::draw(scene);
        ReferenceVerdict verdict = runs.verdict(scene);
        bool identical = verdict == ReferenceVerdict::Stable && differing(ours.data(), ref) == 0;
        same += identical;
        unstable += verdict == ReferenceVerdict::Unstable;
        faulty += verdict == ReferenceVerdict::Faulty;
        const char* mark = verdict == ReferenceVerdict::Unstable ? " ? "
                           : verdict == ReferenceVerdict::Faulty ? " ! "
                           : identical                           ? " = "
                                                                 : " ~ ";
        char hash[24];
        std::snprintf(hash, sizeof hash, "%016llX", static_cast<unsigned long long>(pixelHash(ref, kScenePixels)));
        out << hash << mark << formatScene(scene) << '\n';
        // A scene's picture is made when it first differs and dropped once it is drawn alike, so
        // that refreshing leaves the pictures of unchanged differences alone. An unstable
        // reference has no one picture to keep.
        std::string picture = dir + stem(file) + "-" + std::to_string(scene.id) + ".png";
        if (identical || verdict == ReferenceVerdict::Unstable) std::remove(picture.c_str());
        else if (!std::ifstream(picture)) writeTriptych(ours.data(), ref, picture);
    }
    std::cout << same << " of " << scenes.size() << " scenes identical; " << unstable << " unstable and " << faulty
              << " faulty in the reference, set aside\n";
    return out ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string command = argc > 1 ? argv[1] : "";
    int rc = 2;
    if (command == "generate") rc = generate(argc, argv);
    else if (command == "draw") rc = draw(argc, argv);
    else if (command == "compare") rc = compare(argc, argv);
    else if (command == "refresh") rc = refresh(argc, argv);
    if (rc == 2)
        std::cerr << "usage: vellum-fidelity generate <seed> <count> <scenes.txt> [shapes|mono|blits|text|clip|kinds]\n"
                     "       vellum-fidelity draw <scenes.txt> <pixels.bin>\n"
                     "       vellum-fidelity compare <scenes.txt> <outdir> <worst> <run.txt> <run.bin>...\n"
                     "       vellum-fidelity refresh <scenes.txt> <data.txt> <run.txt> <run.bin>...\n";
    return rc;
}
