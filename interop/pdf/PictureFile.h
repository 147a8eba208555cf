#pragma once
// A picture document written as a whole new PDF by the bridge itself: a page for each
// picture, its image as it was read, the annotations, the cross-references and trailer.
#include "ExportTarget.h"
#include "PageAnnotations.h"
#include "PdfSection.h"

#include <cstdio>

class PictureFile {
public:
    // The pages, their images and the annotations already in `section` (numbered from 1).
    static void write(std::FILE* file, const ExportTarget& target, PdfSection& section,
                      const std::vector<PageAnnotations>& pages, bool flatten);
};

