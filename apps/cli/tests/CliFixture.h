#pragma once
// The tool run through its real command line in a folder of its own, and the small files
// the tests make: containers laid out as the library lays them out, on disk with CR LF.
#include <tiffio.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace clitest {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;
    std::string out, err;
};

inline std::string bytesOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeBytes(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

inline std::string quote(const std::string& word)
{
    std::string quoted = "'";
    for (char c : word)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// A container as the library lays it out, from page numbers and blocks in directory order.
inline std::string container(const std::vector<std::pair<int, std::string>>& pages)
{
    size_t total = 22 + 25 * pages.size();
    for (const auto& page : pages)
        total += page.second.size();
    char line[64];
    std::snprintf(line, sizeof line, "%10zu %10zu\n", total, 25 * pages.size());
    std::string text = line;
    size_t offset = 22 + 25 * pages.size();
    for (const auto& [number, block] : pages) {
        std::snprintf(line, sizeof line, "%2d %10zu %10zu\n", number, offset, block.size());
        text += line;
        offset += block.size();
    }
    for (const auto& page : pages)
        text += page.second;
    return text;
}

inline std::string framed(const std::vector<std::string>& records)
{
    std::string block;
    for (const std::string& record : records)
        block += std::to_string(record.size() + 1) + " " + record + "\n";
    return block;
}

// On disk: CR LF line ends.
inline std::string onDisk(const std::string& text)
{
    std::string bytes;
    for (char c : text) {
        if (c == '\n')
            bytes += '\r';
        bytes += c;
    }
    return bytes;
}

class CliTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static int counter = 0;
        folder = fs::temp_directory_path() / ("vellum-cli-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(folder);
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    std::string path(const std::string& name) const { return (folder / name).string(); }

    Outcome vellum(const std::vector<std::string>& words) const
    {
        std::string command = quote(VELLUM_CLI);
        for (const std::string& word : words)
            command += " " + quote(word);
        return run(command);
    }

    // A shell script run in the folder, with $VELLUM naming the tool.
    Outcome shell(const std::string& script) const
    {
        return run("cd " + quote(folder.string()) + " && VELLUM=" + quote(VELLUM_CLI) + " sh -c " + quote(script));
    }

    // A shell command with its standard output and error kept, no input.
    Outcome run(std::string command) const
    {
        const std::string out = path(".out"), err = path(".err");
        command += " >" + quote(out) + " 2>" + quote(err) + " </dev/null";
        Outcome outcome;
        const int status = std::system(command.c_str());
        outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        outcome.out = bytesOf(out);
        outcome.err = bytesOf(err);
        return outcome;
    }

    fs::path folder;
};

// A bilevel TIFF of white pages (G4, 200 dots per inch), or black ones.
inline void makeBilevelTiff(const std::string& file, int pages, uint32_t width, uint32_t height, bool black = false)
{
    TIFF* tif = TIFFOpen(file.c_str(), "w");
    ASSERT_NE(tif, nullptr);
    std::vector<uint8_t> row((width + 7) / 8, black ? 0xFF : 0); // 0 is white
    for (int p = 0; p < pages; ++p) {
        TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, width);
        TIFFSetField(tif, TIFFTAG_IMAGELENGTH, height);
        TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 1);
        TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1);
        TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
        TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX4);
        TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, height);
        TIFFSetField(tif, TIFFTAG_XRESOLUTION, 200.0f);
        TIFFSetField(tif, TIFFTAG_YRESOLUTION, 200.0f);
        TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
        for (uint32_t y = 0; y < height; ++y)
            TIFFWriteScanline(tif, row.data(), y, 0);
        TIFFWriteDirectory(tif);
    }
    TIFFClose(tif);
}

} // namespace clitest
