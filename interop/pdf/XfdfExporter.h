#pragma once
// XFDF export: the annotations that PDF export would add to the document's pages, as an
// XFDF file naming the document, with each page's frame in Vellum's namespace so that
// import can place them without the document.
#include "ContainerPages.h"

#include <vellum-pdf/pdf.h>

#include <string>
#include <vector>

class XfdfExporter {
public:
    static constexpr const char* pageElement = "vellum:page";
    static constexpr const char* vellumNamespace = "urn:x-vellum:annotation-layer";

    // The number of annotations written; throws PdfFailure.
    static int32_t run(const std::string& document, const std::vector<StoredPage>& pages, const std::string& output,
                       const VellumPdfOptions& options, const std::vector<std::string>& inputs);
};
