/*
 * Turns the object numbers of annotations already written into the text that the page dictionaries
 * take, one result for each page in the order given. It changes no document; the writers of the
 * picture file and of the incremental update put the text in place.
 */
#include "PageAnnotations.h"

#include "PdfSyntax.h"

namespace {

void resolution(std::string& out, const PageFrame& frame)
{
    const double dpi[2] = {frame.dpiX(), frame.dpiY()};
    out += "/Resolution ";
    PdfSyntax::numbers(out, dpi, 2);
}

} // namespace

std::vector<PageAnnotations> PageAnnotations::of(ExportTarget& target, const std::vector<AnnotatedPage>& pages)
{
    std::vector<PageAnnotations> result;
    for (const AnnotatedPage& page : pages) {
        PageAnnotations p;
        p.number = page.number;
        for (const WrittenAnnotation& a : page.annotations) {
            // Collected whether or not the export flattens; the writer picks either these or the
            // references.
            p.forms.push_back(a.appearance);
            PdfSyntax::reference(p.annotations, a.annotation);
            p.annotations.push_back(' ');
            // A popup number of 0 means there is none. A popup comes right after its annotation.
            if (a.popup) {
                PdfSyntax::reference(p.annotations, a.popup);
                p.annotations.push_back(' ');
            }
        }
        p.vellumPage = "<< /Position " + std::to_string(page.position) + " ";
        resolution(p.vellumPage, target.frame(static_cast<size_t>(page.number)));
        p.vellumPage += " >>";
        result.push_back(std::move(p));
    }
    return result;
}

std::string PageAnnotations::resolutionOnly(const PageFrame& frame)
{
    std::string out = "<< ";
    resolution(out, frame);
    return out + " >>";
}
