#pragma once
// Export: the document's pages (a PDF's own, or a picture's as new PDF pages) with the
// container's annotations as PDF annotations, or drawn into the pages (flattened).
#include "ContainerPages.h"

#include <vellum-pdf/pdf.h>

#include <string>
#include <vector>

class PdfExporter {
public:
    // The number of annotations written; throws PdfFailure.
    static int32_t run(const std::string& document, const std::vector<StoredPage>& pages, const std::string& output,
                       const VellumPdfOptions& options, const std::vector<std::string>& inputs);
};
