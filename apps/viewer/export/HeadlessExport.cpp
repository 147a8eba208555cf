/*
 * Opens the document, burns in its first page and writes the PNG, stopping at the first step that
 * fails with a message on standard error.
 */
#include "export/HeadlessExport.h"

#include "document/DocumentSession.h"
#include "PngWriter.h"
#include "Translation.h"

#include <cstdio>

int HeadlessExport::run(const std::string& picture, const std::string& png, const std::string& stampLibrary) {
    std::string error;
    auto session = DocumentSession::open(picture, 1, 1, stampLibrary, error);
    if (!session) {
        std::fprintf(stderr, _("vellum-viewer: %s: %s\n"), picture.c_str(), error.c_str());
        return 1;
    }
    auto burnt = session->burntPage(0, error);
    if (!burnt) {
        std::fprintf(stderr, _("vellum-viewer: the first page of %s could not be burnt: %s\n"), picture.c_str(), error.c_str());
        return 1;
    }
    if (!PngWriter::write(*burnt, png, error)) {
        std::fprintf(stderr, _("vellum-viewer: %s: %s\n"), png.c_str(), error.c_str());
        return 1;
    }
    // Printed only after the write succeeded, so a script reading standard output gets a path only
    // for a finished file.
    std::printf("%s\n", png.c_str());
    return 0;
}
