// vellum-fidelity: the graphics layer against reference pixels of the same scenes.
//   generate <seed> <count> <scenes.txt>                 seeded random scenes
//   draw     <scenes.txt> <pixels.bin>                  the graphics layer's pixels
//   compare  <scenes.txt> <reference.bin> <outdir> [N]   tables; the N worst scenes as PNGs
//   refresh  <scenes.txt> <reference.bin> <datadir>      regression data: a hash per scene,
//                                                        PNGs of the scenes that differ
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "FidelityReport.h"
#include "PngWriter.h"
#include "Scene.h"
#include "SceneDrawer.h"
#include "SceneGenerator.h"
#include "platform/gdi/Bitmap.h"

namespace {

using namespace vellum::fidelity;

bool readScenes(const std::string& path, std::vector<Scene>& scenes) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        Scene s;
        if (!parseScene(line, s)) {
            std::cerr << "bad scene line: " << line << '\n';
            return false;
        }
        scenes.push_back(std::move(s));
    }
    return true;
}

bool readReference(const std::string& path, size_t scenes, std::vector<uint32_t>& pixels) {
    std::ifstream in(path, std::ios::binary);
    pixels.assign(scenes * kScenePixels, 0);
    in.read(reinterpret_cast<char*>(pixels.data()), std::streamsize(pixels.size() * sizeof(uint32_t)));
    return in.gcount() == std::streamsize(pixels.size() * sizeof(uint32_t));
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
    if (argc != 5) return 2;
    std::ofstream out(argv[4]);
    for (const Scene& s : SceneGenerator::generate(uint32_t(std::stoul(argv[2])), std::stoi(argv[3])))
        out << formatScene(s) << '\n';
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
    if (argc != 5 && argc != 6) return 2;
    std::vector<Scene> scenes;
    std::vector<uint32_t> reference;
    if (!readScenes(argv[2], scenes) || !readReference(argv[3], scenes.size(), reference)) {
        std::cerr << "cannot read the scenes or the reference pixels\n";
        return 1;
    }
    size_t worst = argc == 6 ? size_t(std::stoul(argv[5])) : 12;
    FidelityReport report;
    std::vector<std::pair<int, size_t>> misses;
    std::vector<std::vector<uint32_t>> ours;
    for (size_t i = 0; i < scenes.size(); ++i) {
        ours.push_back(SceneDrawer::draw(scenes[i]));
        int off = differing(ours.back().data(), &reference[i * kScenePixels]);
        report.add(scenes[i], off);
        if (off) misses.emplace_back(off, i);
    }
    report.print(std::cout);
    std::sort(misses.begin(), misses.end(), [](auto& a, auto& b) { return a.first > b.first; });
    std::string dir = argv[4];
    for (size_t k = 0; k < std::min(worst, misses.size()); ++k) {
        size_t i = misses[k].second;
        std::string path = dir + "/worst-" + std::to_string(k) + "-scene-" + std::to_string(scenes[i].id) + ".png";
        writeTriptych(ours[i].data(), &reference[i * kScenePixels], path);
        std::cout << misses[k].first << " pixels off: " << formatScene(scenes[i]) << '\n';
    }
    return 0;
}

int refresh(int argc, char** argv) {
    if (argc != 5) return 2;
    std::vector<Scene> scenes;
    std::vector<uint32_t> reference;
    if (!readScenes(argv[2], scenes) || !readReference(argv[3], scenes.size(), reference)) {
        std::cerr << "cannot read the scenes or the reference pixels\n";
        return 1;
    }
    std::string dir = argv[4];
    std::ofstream out(dir + "/scenes.txt");
    out << "# The reference engine's pixels of each scene as a hash; '=' where the graphics layer\n"
           "# drew the same pixels when this file was made, '~' where it did not. Made by\n"
           "# scripts/fidelity --refresh.\n";
    int same = 0;
    for (size_t i = 0; i < scenes.size(); ++i) {
        const uint32_t* ref = &reference[i * kScenePixels];
        std::vector<uint32_t> ours = SceneDrawer::draw(scenes[i]);
        bool identical = differing(ours.data(), ref) == 0;
        same += identical;
        char hash[24];
        std::snprintf(hash, sizeof hash, "%016llX", static_cast<unsigned long long>(pixelHash(ref, kScenePixels)));
        out << hash << (identical ? " = " : " ~ ") << formatScene(scenes[i]) << '\n';
        // A scene's picture is made when it first differs and dropped once it is drawn alike, so
        // that refreshing leaves the pictures of unchanged differences alone.
        std::string picture = dir + "/scene-" + std::to_string(scenes[i].id) + ".png";
        if (identical) std::remove(picture.c_str());
        else if (!std::ifstream(picture)) writeTriptych(ours.data(), ref, picture);
    }
    std::cout << same << " of " << scenes.size() << " scenes identical\n";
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
        std::cerr << "usage: vellum-fidelity generate <seed> <count> <scenes.txt>\n"
                     "       vellum-fidelity draw <scenes.txt> <pixels.bin>\n"
                     "       vellum-fidelity compare <scenes.txt> <reference.bin> <outdir> [worst]\n"
                     "       vellum-fidelity refresh <scenes.txt> <reference.bin> <datadir>\n";
    return rc;
}
