/*
 * Opens a PDF, TIFF or other picture file and hands out its pages, holding one decoded page at a
 * time. The kind of file is settled once, when it is opened, and afterwards read from two members:
 * tiff_, then pdf_, with neither meaning the pixbuf reader. Showing a page replaces the kept one,
 * while decoding for other uses leaves it alone.
 */
#include "PictureDocument.h"

#include "PixbufReader.h"
#include "TiffReader.h"
#include "Translation.h"

#include <sys/stat.h>

std::unique_ptr<PictureDocument> PictureDocument::open(const std::string& path, std::string& error) {
    // stat follows symbolic links, so a link to a regular file passes; a directory or a device
    // does not.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        error = _("no such file");
        return nullptr;
    }
    if (PdfReader::looksLikePdf(path)) {
        auto pdf = PdfReader::open(path, error);
        if (!pdf) return nullptr;
        // Read before the call below, whose std::move(pdf) may empty the pointer before the other
        // arguments are evaluated.
        const int count = pdf->pageCount();
        std::unique_ptr<PictureDocument> document(new PictureDocument(path, false, count, std::move(pdf)));
        // Decoding the first page here makes a file with an unreadable first page fail to open.
        if (!document->page(0, error)) return nullptr;
        return document;
    }
    if (TiffReader::looksLikeTiff(path)) {
        const auto count = TiffReader::pageCount(path, error);
        if (!count) return nullptr;
        std::unique_ptr<PictureDocument> document(new PictureDocument(path, true, *count));
        if (!document->page(0, error)) return nullptr;
        return document;
    }
    auto picture = PixbufReader::read(path, error);
    if (!picture) return nullptr;
    std::unique_ptr<PictureDocument> document(new PictureDocument(path, false, 1));
    document->cached_ = DocumentPage(std::move(*picture));
    document->cachedIndex_ = 0;
    return document;
}

PictureDocument::PictureDocument(std::string path, bool tiff, int pageCount, std::unique_ptr<PdfReader> pdf)
    : path_(std::move(path)), tiff_(tiff), pageCount_(pageCount), pdf_(std::move(pdf)) {}

const DocumentPage* PictureDocument::page(int index, std::string& error) {
    // Checked before the cache, so an index of -1 cannot match the -1 that marks an empty cache.
    if (index < 0 || index >= pageCount_) {
        error = Translation::format(_("no page %d"), index + 1);
        return nullptr;
    }
    if (index == cachedIndex_) return &cached_;
    // A big scan is held once: the page shown goes before the next one is decoded, and
    // comes back when that one cannot be read.
    const int previous = cachedIndex_;
    PageImage shown = cached_.releaseImage();
    cached_ = DocumentPage();
    cachedIndex_ = -1;
    // The TIFF reader may take over the old page's memory, so a failure below has to decode that
    // page from the file again.
    auto decoded = tiff_ ? TiffReader::read(path_, index, error, std::move(shown)) : decode(index, error);
    if (!decoded) {
        // A separate string, so that the caller keeps the reason why the requested page failed.
        std::string ignored;
        if (auto again = previous >= 0 ? decode(previous, ignored) : std::nullopt) {
            cached_ = std::move(*again);
            cachedIndex_ = previous;
        }
        return nullptr;
    }
    cached_ = std::move(*decoded);
    cachedIndex_ = index;
    return &cached_;
}

std::optional<DocumentPage> PictureDocument::decode(int index, std::string& error) const {
    if (index < 0 || index >= pageCount_) {
        error = Translation::format(_("no page %d"), index + 1);
        return std::nullopt;
    }
    if (tiff_) return TiffReader::read(path_, index, error);
    auto picture = pdf_ ? pdf_->readPage(index, error) : PixbufReader::read(path_, error);
    if (!picture) return std::nullopt;
    return DocumentPage(std::move(*picture));
}
