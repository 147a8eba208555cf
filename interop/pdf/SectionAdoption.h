#pragma once
// A section's objects taken into a qpdf document under the same numbers, for the writes
// that go through qpdf: an encrypted or repaired PDF, which qpdf writes whole again, a
// flattened one, and XFDF, which reads the annotations as objects.
#include "PdfSection.h"

#include <qpdf/QPDF.hh>

class SectionAdoption {
public:
    // The number the section must start at for `pdf`.
    static int firstNumberFor(QPDF& pdf);
    // Throws PdfFailure when the numbers do not follow the document's last one.
    static void adopt(QPDF& pdf, const PdfSection& section);
};
