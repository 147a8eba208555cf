#pragma once
// Writes burnt pages: a TIFF of any number of pages (CCITT G4 for 1-bit pages, LZW for the
// others, each with its resolution), or one PNG or JPEG per page.
#include "PagePicture.h"

#include <memory>
#include <optional>
#include <string>

enum class PictureFormat { Tiff, Png, Jpeg };

class PageWriter {
public:
    // The format that a file name's extension asks for; nullopt for none we write.
    static std::optional<PictureFormat> formatOf(const std::string& path);

    // One page as a PNG or JPEG file; throws CliFailure naming the file.
    static void writeSingle(const PicturePage& page, PictureFormat format, const std::string& path);

    // A TIFF being written page by page; the file holds the pages written once closed.
    class Tiff {
    public:
        // Writes `path`; messages name `shownAs` (the file that `path` will replace).
        explicit Tiff(const std::string& path, const std::string& shownAs = ""); // throws CliFailure
        ~Tiff();
        Tiff(const Tiff&) = delete;
        Tiff& operator=(const Tiff&) = delete;

        void write(const PicturePage& page);
        // Appends the pages of a TIFF that this class wrote, without coding them again.
        void appendPagesOf(const std::string& path);
        void close(); // throws CliFailure when the file could not be finished

    private:
        struct File;
        std::string path_;
        std::unique_ptr<File> file_;
    };
};
