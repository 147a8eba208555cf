/*
 * Opens a picture file by its contents and serves its pages one at a time. PDF and TIFF are
 * recognised first, and whatever is neither goes to the pixbuf reader as a single page. page()
 * moves the kept page out, takes the wanted one from the prefetcher or decodes it, and on failure
 * brings the earlier page back. Only a TIFF of several pages has a prefetcher, which is given the
 * new neighbours after each change of page.
 */
#include "document/PictureDocument.h"

#include "PixbufReader.h"
#include "TiffReader.h"
#include "Translation.h"

#include <sys/stat.h>

std::unique_ptr<PictureDocument> PictureDocument::open(const std::string& path, std::string& error) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        error = _("no such file");
        return nullptr;
    }
    if (PdfReader::looksLikePdf(path)) {
        auto pdf = PdfReader::open(path, error);
        if (!pdf) return nullptr;
        const int count = pdf->pageCount();
        std::unique_ptr<PictureDocument> document(new PictureDocument(path, false, count, std::move(pdf)));
        // Decoding the first page here makes open() fail with the reason, so a document handed out
        // has page 0 ready.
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
    // The file is already decoded at this point, so page(0) finds it kept and does not read it
    // again.
    document->cached_ = DocumentPage(std::move(*picture));
    document->cachedIndex_ = 0;
    return document;
}

PictureDocument::PictureDocument(std::string path, bool tiff, int pageCount, std::unique_ptr<PdfReader> pdf)
    : path_(std::move(path)), tiff_(tiff), pageCount_(pageCount), pdf_(std::move(pdf)) {
    // The worker gets its own copy of the path and uses nothing else of this object.
    if (tiff_ && pageCount_ > 1)
        prefetcher_ = std::make_unique<PagePrefetcher>([path = path_](int index, const std::atomic<bool>&) {
            std::string ignored;  // a page that cannot be decoded ahead is decoded again when shown, with its reason
            // One thread: the page shown is being drawn meanwhile.
            return TiffReader::read(path, index, ignored, {PageImage(), true, 1});
        });
}

std::vector<int> PictureDocument::pagesAtHand() const {
    if (!prefetcher_) return {};
    prefetcher_->waitUntilIdle();
    return prefetcher_->held();
}

void PictureDocument::prefetchAround(int index) {
    if (!prefetcher_) return;
    std::vector<int> neighbours;
    // The next page is listed before the previous one. Index -1 means that no page is kept;
    // without the test on it, page 0 would pass as its neighbour.
    for (int page : {index + 1, index - 1})
        if (index >= 0 && page >= 0 && page < pageCount_) neighbours.push_back(page);
    prefetcher_->want(neighbours);
}

const DocumentPage* PictureDocument::page(int index, std::string& error) {
    if (index < 0 || index >= pageCount_) {
        error = Translation::format(_("no page %d"), index + 1);
        return nullptr;
    }
    if (index == cachedIndex_) return &cached_;
    // A black and white page shown stays at hand as a neighbour of the next. A 32-bit
    // page is held once: it goes before the next one is decoded (which takes its memory),
    // and comes back when that one cannot be read.
    const int previous = cachedIndex_;
    PageImage shown;
    if (prefetcher_ && cached_.bilevel()) prefetcher_->offer(previous, std::move(cached_));
    else shown = cached_.releaseImage();
    // The kept page has been moved from, so it is reset and its index cleared; otherwise a later
    // call for that index would return an emptied page.
    cached_ = DocumentPage();
    cachedIndex_ = -1;
    std::optional<DocumentPage> decoded = prefetcher_ ? prefetcher_->take(index) : std::nullopt;
    // The old page's image is handed to the TIFF reader for its memory. It is empty when the page
    // went to the prefetcher.
    if (!decoded) decoded = tiff_ ? TiffReader::read(path_, index, error, {std::move(shown)}) : decode(index, error);
    if (!decoded) {
        std::string ignored;
        // A page offered above can come back without decoding. The reason for a second failure
        // goes to `ignored`, so that `error` still speaks of the page asked for. If this fails
        // too, nothing is kept and the next call decodes afresh.
        std::optional<DocumentPage> again = prefetcher_ && previous >= 0 ? prefetcher_->take(previous) : std::nullopt;
        if (!again && previous >= 0) again = decode(previous, ignored);
        if (again) {
            cached_ = std::move(*again);
            cachedIndex_ = previous;
        }
        prefetchAround(cachedIndex_);
        return nullptr;
    }
    cached_ = std::move(*decoded);
    cachedIndex_ = index;
    prefetchAround(index);
    return &cached_;
}

std::optional<DocumentPage> PictureDocument::decode(int index, std::string& error) const {
    if (index < 0 || index >= pageCount_) {
        error = Translation::format(_("no page %d"), index + 1);
        return std::nullopt;
    }
    if (tiff_) return TiffReader::read(path_, index, error);
    // Without a PDF reader this is a single picture, whose one valid index is 0, so the index is
    // not passed on.
    auto picture = pdf_ ? pdf_->readPage(index, error) : PixbufReader::read(path_, error);
    if (!picture) return std::nullopt;
    return DocumentPage(std::move(*picture));
}
