#pragma once
// A picture document written as a whole new PDF by the bridge itself: a page for each
// picture, its image as it was read, the annotations, the cross-references and trailer.
// The images come first: they are the bulk of the file, written while the annotations
// are still being made, and refer to nothing.
#include "ExportTarget.h"
#include "PageAnnotations.h"
#include "PdfSection.h"

#include <cstdio>
#include <vector>

class PictureFile {
public:
    // Numbers for the images and the catalog, taken from `section` before the annotations.
    PictureFile(const ExportTarget& target, PdfSection& section);

    // The header and every image. Touches neither the section nor the target's pages but
    // for the images, so the annotations can be written into the section meanwhile.
    void writeImages(std::FILE* file);
    // The section with the annotations, the pages, the cross-references and trailer.
    void writeRest(std::FILE* file, const std::vector<PageAnnotations>& pages, bool flatten);

private:
    const ExportTarget& target_;
    PdfSection& section_;
    int catalog_ = 0, tree_ = 0;
    std::vector<int> images_;
    std::vector<uint64_t> imageOffsets_;
    uint64_t written_ = 0; // bytes of the header and images
};
