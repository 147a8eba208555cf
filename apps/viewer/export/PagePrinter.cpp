/*
 * Runs a GtkPrintOperation whose signals do the work: begin-print sets the number of pages, then
 * draw-page burns in and paints one page at a time. A PrintJob on the stack of print links these
 * callbacks to the session and carries a page's error back. The dialog and the export to PDF both
 * go through print and differ only in action, parent window and file name.
 */
#include "export/PagePrinter.h"

#include "export/PdfWriter.h"
#include "export/PrintPlacement.h"
#include "Translation.h"

#include <memory>

namespace {

// Handed to both callbacks as a bare pointer. It lives in print, which stays in
// gtk_print_operation_run while the signals fire, so it outlasts them.
struct PrintJob {
    DocumentSession& session;
    std::string error;
};

void beginPrint(GtkPrintOperation* operation, GtkPrintContext*, gpointer job) {
    gtk_print_operation_set_n_pages(operation, static_cast<PrintJob*>(job)->session.pageCount());
}

void drawPage(GtkPrintOperation* operation, GtkPrintContext* context, gint index, gpointer data) {
    auto* job = static_cast<PrintJob*>(data);
    std::string reason;
    const std::optional<PageImage> page = job->session.burntPage(index, reason);
    if (!page) {
        // Cancelling makes the operation end as cancelled, not as an error, so the reason has to
        // travel in the job for print to find.
        job->error = Translation::format(_("page %1$d: %2$s"), index + 1, reason.c_str());
        gtk_print_operation_cancel(operation);
        return;
    }
    cairo_t* cr = gtk_print_context_get_cairo_context(context);  // the context's own
    // The same fallback as in PdfWriter, so a page without a resolution has the same natural size
    // printed as exported.
    const double dpiX = page->dpiX() > 0 ? page->dpiX() : PdfWriter::kDefaultDpi;
    const double dpiY = page->dpiY() > 0 ? page->dpiY() : PdfWriter::kDefaultDpi;
    // Context units are points from the printable area's corner.
    PrintPlacement::Paper paper;
    paper.areaWidth = gtk_print_context_get_width(context), paper.areaHeight = gtk_print_context_get_height(context);
    // Without a page setup the paper is taken to be the printable area itself, with margins of 0.
    paper.width = paper.areaWidth, paper.height = paper.areaHeight;
    if (GtkPageSetup* setup = gtk_print_context_get_page_setup(context)) {  // the context's own
        paper.width = gtk_page_setup_get_paper_width(setup, GTK_UNIT_POINTS);
        paper.height = gtk_page_setup_get_paper_height(setup, GTK_UNIT_POINTS);
        paper.areaLeft = gtk_page_setup_get_left_margin(setup, GTK_UNIT_POINTS);
        paper.areaTop = gtk_page_setup_get_top_margin(setup, GTK_UNIT_POINTS);
    }
    const PrintPlacement placed = PrintPlacement::place(page->width(), page->height(), dpiX, dpiY, paper);
    // The surface borrows the pixels of page without copying them. Being declared later, it is
    // destroyed first, while those pixels still exist.
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> image(
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(page->data())),
                                            CAIRO_FORMAT_RGB24, page->width(), page->height(), page->strideBytes()),
        cairo_surface_destroy);
    // Saving and restoring keeps the shift and scale from staying on GTK's context, and restoring
    // also drops its hold on the image as source.
    cairo_save(cr);
    // The shift comes before the scale, so x and y count in points and not in page pixels.
    cairo_translate(cr, placed.x, placed.y);
    cairo_scale(cr, placed.scaleX, placed.scaleY);
    cairo_set_source_surface(cr, image.get(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace

bool PagePrinter::run(GtkWindow* parent, DocumentSession& session, std::string& error) {
    return print(parent, session, GTK_PRINT_OPERATION_ACTION_PRINT_DIALOG, "", error);
}

bool PagePrinter::printToFile(DocumentSession& session, const std::string& pdfPath, std::string& error) {
    return print(nullptr, session, GTK_PRINT_OPERATION_ACTION_EXPORT, pdfPath, error);
}

bool PagePrinter::print(GtkWindow* parent, DocumentSession& session, GtkPrintOperationAction action,
                        const std::string& pdfPath, std::string& error) {
    g_autoptr(GtkPrintOperation) operation = gtk_print_operation_new();
    PrintJob job{session, {}};
    // PrintPlacement works in points, 72 to the inch, so the context must use the same unit.
    gtk_print_operation_set_unit(operation, GTK_UNIT_POINTS);
    // Lets the dialog offer printing just the page on show.
    gtk_print_operation_set_current_page(operation, session.pageIndex());
    gtk_print_operation_set_embed_page_setup(operation, TRUE);
    // The export action needs a file name; the dialog run passes an empty one and leaves the
    // choice to the person.
    if (!pdfPath.empty()) gtk_print_operation_set_export_filename(operation, pdfPath.c_str());
    g_signal_connect(operation, "begin-print", G_CALLBACK(beginPrint), &job);
    g_signal_connect(operation, "draw-page", G_CALLBACK(drawPage), &job);
    g_autoptr(GError) failure = nullptr;
    const GtkPrintOperationResult result = gtk_print_operation_run(operation, action, parent, &failure);
    if (result == GTK_PRINT_OPERATION_RESULT_ERROR) {
        error = failure ? failure->message : _("the printer refused the job");
        return false;
    }
    // A page that failed shows up only here. After a cancelled dialog the text is empty, and the
    // result is true.
    if (!job.error.empty()) {
        error = job.error;
        return false;
    }
    return true;
}
