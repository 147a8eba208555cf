/*
 * Picks the format from the path, then carries each listed page from the session to a writer:
 * burntPage gives the picture, and TiffWriter, PdfWriter or PngWriter stores it. TIFF and PDF use
 * one writer for the whole loop, finished by close after the last page, while each PNG is a file
 * of its own. The first failure ends the export; what was written before it is not removed here.
 */
#include "export/DocumentExport.h"

#include "export/PdfWriter.h"
#include "PngWriter.h"
#include "export/TiffWriter.h"
#include "Translation.h"

#include <algorithm>
#include <cctype>

namespace {

std::string lowerExtension(const std::string& path) {
    const size_t dot = path.rfind('.');
    const size_t slash = path.rfind('/');
    // A dot before the last slash belongs to a folder: "/scans.v2/page" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    std::string extension = path.substr(dot + 1);
    // The parameter is unsigned char because tolower is undefined for negative values, which bytes
    // outside ASCII can be as plain char.
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
    return extension;
}

std::string pageFailure(int index, const std::string& reason) {
    return Translation::format(_("page %1$d: %2$s"), index + 1, reason.c_str());
}

}  // namespace

std::optional<DocumentExport::Format> DocumentExport::formatOf(const std::string& path) {
    const std::string extension = lowerExtension(path);
    if (extension == "png") return Format::Png;
    if (extension == "tif" || extension == "tiff") return Format::Tiff;
    if (extension == "pdf") return Format::Pdf;
    return std::nullopt;
}

std::string DocumentExport::pagePath(const std::string& path, int index, bool several) {
    if (!several) return path;
    const size_t dot = path.rfind('.');
    const size_t slash = path.rfind('/');
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    const std::string stem = hasExtension ? path.substr(0, dot) : path;
    // With index 2, "out/name.png" becomes "out/name-3.png", and "out/name" becomes "out/name-3".
    return stem + "-" + std::to_string(index + 1) + (hasExtension ? path.substr(dot) : "");
}

bool DocumentExport::write(DocumentSession& session, const std::vector<int>& pages, const std::string& path,
                           std::string& error, const std::function<void(int)>& progress) {
    const auto format = formatOf(path);
    if (!format) {
        error = _("the file name ends in none of .png, .tif, .tiff and .pdf");
        return false;
    }
    if (pages.empty()) {
        error = _("no pages to export");
        return false;
    }
    // At most one of these is filled; when both stay empty the loop writes PNG files.
    std::optional<TiffWriter> tiff;
    std::optional<PdfWriter> pdf;
    if (*format == Format::Tiff) {
        tiff.emplace(path, error);
        if (!tiff->ok()) return false;
    } else if (*format == Format::Pdf) {
        pdf.emplace(path);
    }
    // One page in memory at a time: a long document of big scans is written page by page.
    for (size_t i = 0; i < pages.size(); ++i) {
        const int index = pages[i];
        if (progress) progress(index);
        std::string reason;
        const std::optional<PageImage> burnt = session.burntPage(index, reason);
        bool written = burnt.has_value();
        // TIFF numbers pages by their place in the export, not in the document: pages 4 and 7
        // become 0 and 1 of 2. PNG names below use the document's index.
        if (written && tiff) written = tiff->addPage(*burnt, static_cast<int>(i), static_cast<int>(pages.size()), reason);
        else if (written && pdf) written = pdf->addPage(*burnt, reason);
        else if (written) written = PngWriter::write(*burnt, pagePath(path, index, pages.size() > 1), reason);
        if (!written) {
            error = pageFailure(index, reason);
            return false;
        }
    }
    // Closing writes what is still buffered, so an export can fail here after every page was
    // accepted.
    if (tiff && !tiff->close(error)) return false;
    if (pdf && !pdf->close(error)) return false;
    return true;
}
