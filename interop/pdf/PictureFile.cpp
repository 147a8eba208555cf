/*
 * Builds a PDF from pictures in two phases that share one section, the list of image offsets and
 * the byte count written_. The constructor reserves the object numbers, writeImages sends the
 * header and images straight to the file while noting where each begins, and writeRest enters
 * those offsets in the section, adds the pages and appends section, cross-references and trailer.
 * writeImages must have finished on the same file before writeRest starts, because the later
 * offsets are counted from written_ and follow the images directly.
 */
#include "PictureFile.h"

#include "PdfSyntax.h"
#include "PdfTrailer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace {

// Turns a short write into an exception, so a full disk ends the export instead of leaving later
// offsets wrong. Empty data is passed over without a call.
void put(std::FILE* file, std::string_view bytes)
{
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
        throw std::runtime_error(std::strerror(errno));
}

} // namespace

PictureFile::PictureFile(const ExportTarget& target, PdfSection& section) : target_(target), section_(section)
{
    catalog_ = section.reserve(), tree_ = section.reserve();
    for (size_t n = 0; n < target.pictures().size(); ++n)
        images_.push_back(section.reserve());
}

void PictureFile::writeImages(std::FILE* file)
{
    // A binary comment after the header, as readers expect of a file with binary streams.
    const std::string header = "%PDF-1.7\n%\xbf\xf7\xa2\xfe\n";
    put(file, header);
    written_ = header.size();
    const std::vector<PicturePage>& pictures = target_.pictures();
    for (size_t n = 0; n < pictures.size(); ++n) {
        // Noted before the object's head goes out, because a cross-reference entry must point at
        // the object number itself. The header takes 15 bytes, so the first image is at offset 15.
        imageOffsets_.push_back(written_);
        // /Length counts the image data alone; the line break before endstream belongs to the tail
        // and is left out of it.
        const std::string head = std::to_string(images_[n]) + " 0 obj\n<< " + pictures[n].imageEntries + " /Length "
                                 + std::to_string(pictures[n].imageData.size()) + " >>\nstream\n";
        const std::string_view tail = "\nendstream\nendobj\n";
        put(file, head);
        put(file, pictures[n].imageData);
        put(file, tail);
        written_ += head.size() + pictures[n].imageData.size() + tail.size();
    }
}

void PictureFile::writeRest(std::FILE* file, const std::vector<PageAnnotations>& pages, bool flatten)
{
    PdfSection& section = section_;
    for (size_t n = 0; n < images_.size(); ++n)
        section.place(images_[n], imageOffsets_[n]);
    const std::vector<PicturePage>& pictures = target_.pictures();
    // The container lists its pages in its own order.
    std::vector<const PageAnnotations*> addedTo(pictures.size(), nullptr);
    // Page numbers count from 0. Numbers outside the pictures are dropped, a repeated number keeps
    // its last entry, and a picture without an entry keeps nullptr and becomes a plain page.
    for (const PageAnnotations& p : pages)
        if (p.number >= 0 && static_cast<size_t>(p.number) < pictures.size())
            addedTo[static_cast<size_t>(p.number)] = &p;
    std::string kids = "[ ";
    for (size_t n = 0; n < pictures.size(); ++n) {
        const PageFrame& frame = target_.frame(n);
        const PageAnnotations* added = addedTo[n];
        const int page = section.reserve(), content = section.reserve();
        const double* box = frame.box();
        char place[96];
        // An image XObject fills the unit square, so the matrix stretches it to the page: a box of
        // 0 0 612 792 gives "q 612 0 0 792 0 0 cm".
        std::snprintf(place, sizeof place, "q %.6g 0 0 %.6g 0 0 cm /VlmPage Do Q\n", box[2], box[3]);
        std::string drawing = place;
        std::string& out = section.open(page);
        out += "<< /Type /Page /Parent ";
        PdfSyntax::reference(out, tree_);
        out += " /MediaBox ";
        PdfSyntax::numbers(out, box, 4);
        out += " /Resources << /XObject << /VlmPage ";
        PdfSyntax::reference(out, images_[n]);
        if (added && flatten) {
            // The appearances drawn over the page, each in a state of its own.
            drawing = "q\n" + drawing + "Q\n";
            for (size_t i = 0; i < added->forms.size(); ++i) {
                const std::string name = "/VlmAnnot" + std::to_string(i);
                // The /XObject dictionary is still open here, so each appearance is named in the
                // resources and drawn under the same name.
                out += " " + name + " ";
                PdfSyntax::reference(out, added->forms[i]);
                drawing += "q " + name + " Do Q\n";
            }
        }
        out += " >> >> /Contents ";
        PdfSyntax::reference(out, content);
        out += " /VellumPage ";
        // Only a page whose annotations stay live carries their record and /Annots; a flattened or
        // untouched page keeps just its resolution.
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
    std::string& root = section.open(catalog_);
    root += "<< /Type /Catalog /Pages ";
    PdfSyntax::reference(root, tree_);
    root += " >>";
    section.close();
    // The page tree can only be written now that kids holds a reference to each page.
    section.object(tree_, "<< /Type /Pages /Kids " + kids + "] /Count " + std::to_string(pictures.size()) + " >>");

    // The section's bytes begin at written_, and the table follows them: with 5000 bytes of images
    // and 800 of section, startxref is 5800. Nothing may be added to the section after this point.
    const std::string xref = section.xrefTable(written_, true);
    const uint64_t xrefAt = written_ + section.size();
    std::string trailer = "trailer\n<< /Size " + std::to_string(section.next()) + " /Root ";
    PdfSyntax::reference(trailer, catalog_);
    const std::string id = PdfTrailer::newId();
    trailer += " /ID [ " + id + " " + id + " ] >>\nstartxref\n" + std::to_string(xrefAt) + "\n%%EOF\n";
    section.write(file);
    put(file, xref);
    put(file, trailer);
}
