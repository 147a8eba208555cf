#pragma once
// The viewer's side of the PDF bridge (libvellum-pdf): the document written as a PDF whose
// annotations other readers show and edit, and a PDF's own annotations taken in.
#include "document/DocumentSession.h"

#include <string>

class PdfAnnotations {
public:
    // Writes the document with every annotation the viewer holds (saved or not) as PDF
    // annotations to `path`. The number written, or -1 with the reason in `error`.
    static int exportTo(DocumentSession& session, const std::string& stampLibrary, const std::string& path,
                        std::string& error);
    // How many annotations of its own the shown PDF holds that could be taken in: 0 for
    // none, for a document that is no PDF or one already annotated here.
    static int offered(DocumentSession& session);
    // Takes them in as unsaved changes: the pages changed, or -1 with the reason.
    static int takeIn(DocumentSession& session, const std::string& stampLibrary, std::string& error);
};
