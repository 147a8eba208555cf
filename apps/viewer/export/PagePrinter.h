#pragma once
// Prints the document's pages with their annotations burnt in (GtkPrintOperation): each
// page at its own size when it fits the paper (from its resolution), else reduced to fit,
// centred on the paper's printable area.
#include "document/DocumentSession.h"

#include <gtk/gtk.h>

#include <string>

class PagePrinter {
public:
    // Runs the print dialog; false with the reason when printing failed (a cancelled
    // dialog is no failure).
    static bool run(GtkWindow* parent, DocumentSession& session, std::string& error);
    // Prints every page into a PDF file as the dialog's "Print to File" would, without a
    // dialog or a printer.
    static bool printToFile(DocumentSession& session, const std::string& pdfPath, std::string& error);

private:
    static bool print(GtkWindow* parent, DocumentSession& session, GtkPrintOperationAction action,
                      const std::string& pdfPath, std::string& error);
};
