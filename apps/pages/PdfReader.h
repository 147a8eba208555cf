#pragma once
// PDF documents through poppler-glib (the page reader module, PopplerLibrary): each page rasterised at a fixed document
// resolution (150 dpi unless set otherwise), so that annotations keep to its pixels as
// they do to a picture's.
#include "PageImage.h"
#include "PdfPageRender.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

struct VellumPopplerDocument;
class PopplerLibrary;

class PdfReader {
public:
    static constexpr double kDefaultDpi = 150;

    static bool looksLikePdf(const std::string& path);
    // nullptr with the reason (encrypted, damaged ...) in `error`. An encrypted document
    // opens with its user or owner password; without `password` the caller has no way to
    // ask for one (the viewer), with an empty one none was given.
    static std::unique_ptr<PdfReader> open(const std::string& path, std::string& error,
                                           const std::string* password = nullptr);
    // The resolution pages are rasterised at from now on (the viewer's --pdf-dpi).
    static void setDocumentResolution(double dpi);
    static double documentResolution();
    // How a drawing under way is waited for: the viewer shows its progress and a Cancel
    // while its window stays live; unset, readPage waits plainly.
    using Waiter = std::function<void(PdfPageRender&)>;
    static void setWaiter(Waiter waiter);

    ~PdfReader();
    PdfReader(const PdfReader&) = delete;
    PdfReader& operator=(const PdfReader&) = delete;

    int pageCount() const;
    // The pixels page `index` takes at the document resolution, rounded up; nullopt when
    // there is no such page. Neither side may fit the page bound.
    std::optional<std::pair<double, double>> pagePixels(int index) const;
    std::optional<PageImage> readPage(int index, std::string& error) const;

private:
    PdfReader(const PopplerLibrary& poppler, VellumPopplerDocument* document, std::string uri,
              std::optional<std::string> password)
        : poppler_(poppler), document_(document), uri_(std::move(uri)), password_(std::move(password)) {}
    const PopplerLibrary& poppler_;  // loaded for the rest of the run
    VellumPopplerDocument* document_;  // owned: closed by the destructor
    std::string uri_;
    std::optional<std::string> password_;  // handed to the drawing process
};
