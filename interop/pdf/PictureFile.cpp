#include "PictureFile.h"

#include "PdfFailure.h"
#include "PdfSyntax.h"
#include "PdfTrailer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

void PictureFile::write(std::FILE* file, const ExportTarget& target, PdfSection& section,
                        const std::vector<PageAnnotations>& pages, bool flatten)
{
    const int catalog = section.reserve(), tree = section.reserve();
    std::string kids = "[ ";
    const std::vector<PicturePage>& pictures = target.pictures();
    // The container lists its pages in its own order.
    std::vector<const PageAnnotations*> addedTo(pictures.size(), nullptr);
    for (const PageAnnotations& p : pages)
        if (p.number >= 0 && static_cast<size_t>(p.number) < pictures.size())
            addedTo[static_cast<size_t>(p.number)] = &p;
    for (size_t n = 0; n < pictures.size(); ++n) {
        const PicturePage& picture = pictures[n];
        const PageFrame& frame = target.frame(n);
        const PageAnnotations* added = addedTo[n];
        const int page = section.reserve(), content = section.reserve(), image = section.reserve();
        section.streamReferring(image, picture.imageEntries, picture.imageData);
        const double* box = frame.box();
        char place[96];
        std::snprintf(place, sizeof place, "q %.6g 0 0 %.6g 0 0 cm /VlmPage Do Q\n", box[2], box[3]);
        std::string drawing = place;
        std::string& out = section.open(page);
        out += "<< /Type /Page /Parent ";
        PdfSyntax::reference(out, tree);
        out += " /MediaBox ";
        PdfSyntax::numbers(out, box, 4);
        out += " /Resources << /XObject << /VlmPage ";
        PdfSyntax::reference(out, image);
        if (added && flatten) {
            // The appearances drawn over the page, each in a state of its own.
            drawing = "q\n" + drawing + "Q\n";
            for (size_t i = 0; i < added->forms.size(); ++i) {
                const std::string name = "/VlmAnnot" + std::to_string(i);
                out += " " + name + " ";
                PdfSyntax::reference(out, added->forms[i]);
                drawing += "q " + name + " Do Q\n";
            }
        }
        out += " >> >> /Contents ";
        PdfSyntax::reference(out, content);
        out += " /VellumPage ";
        if (added && !flatten) {
            out += added->vellumPage;
            if (!added->annotations.empty())
                out += " /Annots [ " + added->annotations + "]";
        } else {
            out += PageAnnotations::resolutionOnly(frame);
        }
        out += " >>";
        section.close();
        section.stream(content, "", drawing);
        PdfSyntax::reference(kids, page);
        kids.push_back(' ');
    }
    std::string& root = section.open(catalog);
    root += "<< /Type /Catalog /Pages ";
    PdfSyntax::reference(root, tree);
    root += " >>";
    section.close();
    section.object(tree, "<< /Type /Pages /Kids " + kids + "] /Count " + std::to_string(pictures.size()) + " >>");

    // A binary comment after the header, as readers expect of a file with binary streams.
    const std::string header = "%PDF-1.7\n%\xbf\xf7\xa2\xfe\n";
    const std::string xref = section.xrefTable(header.size(), true);
    const uint64_t xrefAt = header.size() + section.size();
    std::string trailer = "trailer\n<< /Size " + std::to_string(section.next()) + " /Root ";
    PdfSyntax::reference(trailer, catalog);
    const std::string id = PdfTrailer::newId();
    trailer += " /ID [ " + id + " " + id + " ] >>\nstartxref\n" + std::to_string(xrefAt) + "\n%%EOF\n";
    auto put = [file](const std::string& bytes) {
        if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
            throw std::runtime_error(std::strerror(errno));
    };
    put(header);
    section.write(file);
    put(xref);
    put(trailer);
}
