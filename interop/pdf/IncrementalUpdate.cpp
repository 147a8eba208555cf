#include "IncrementalUpdate.h"

#include "PdfFailure.h"
#include "PdfSyntax.h"
#include "PdfTrailer.h"

#include <qpdf/QPDFExc.hh>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>

namespace {

// Past the largest cross-reference a reader is sure to take (ISO 32000-1, C.2).
constexpr int maxNumber = 8388607;

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// The bytes of `file` from `offset`, at most `size`.
std::string bytesAt(std::FILE* file, long long offset, size_t size)
{
    std::string bytes(size, '\0');
    if (offset < 0 || std::fseek(file, static_cast<long>(offset), SEEK_SET) != 0)
        return "";
    bytes.resize(std::fread(bytes.data(), 1, size, file));
    return bytes;
}

// The offset after the file's last "startxref", or -1.
long long lastStartXref(std::FILE* file, long long length)
{
    const long long from = std::max(0LL, length - 1024);
    const std::string tail = bytesAt(file, from, static_cast<size_t>(length - from));
    const size_t at = tail.rfind("startxref");
    if (at == std::string::npos)
        return -1;
    size_t p = at + 9;
    while (p < tail.size() && std::isspace(static_cast<unsigned char>(tail[p])))
        ++p;
    long long offset = 0;
    size_t digits = 0;
    for (; p < tail.size() && std::isdigit(static_cast<unsigned char>(tail[p])) && digits < 15; ++p, ++digits)
        offset = offset * 10 + (tail[p] - '0');
    return digits && offset < length ? offset : -1;
}

void copyInto(std::FILE* out, const std::string& path, long long& copied)
{
    const File in(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!in)
        throw PdfFailure::about(VELLUM_PDF_ERROR_FILE, path, std::strerror(errno));
    std::string chunk(1 << 20, '\0');
    copied = 0;
    for (size_t n; (n = std::fread(chunk.data(), 1, chunk.size(), in.get())) > 0; copied += static_cast<long long>(n))
        if (std::fwrite(chunk.data(), 1, n, out) != n)
            throw std::runtime_error(std::strerror(errno));
    if (std::ferror(in.get()))
        throw PdfFailure::about(VELLUM_PDF_ERROR_FILE, path, "cannot be read to the end");
}

void put(std::FILE* file, const std::string& bytes)
{
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
        throw std::runtime_error(std::strerror(errno));
}

// The page dictionary with its keys as they are, the new annotations after its own.
void writePage(PdfSection& section, QPDFObjectHandle page, const PageAnnotations& added)
{
    const QPDFObjGen og = page.getObjGen();
    std::string& out = section.open(og.getObj(), og.getGen());
    out += "<< ";
    for (const std::string& key : page.getKeys())
        if (key != "/Annots" && key != "/VellumPage") {
            PdfSyntax::name(out, key);
            out += " " + page.getKey(key).unparse() + " ";
        }
    QPDFObjectHandle annots = page.getKey("/Annots");
    if (annots.isArray() || !added.annotations.empty()) {
        out += "/Annots [ ";
        for (int i = 0, n = annots.isArray() ? annots.getArrayNItems() : 0; i < n; ++i)
            out += annots.getArrayItem(i).unparse() + " ";
        out += added.annotations + "] ";
    }
    out += "/VellumPage " + added.vellumPage + " >>";
    section.close();
}

} // namespace

IncrementalUpdate::IncrementalUpdate(QPDF& pdf, const std::string& path) : pdf_(pdf), path_(path)
{
    const File file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file || std::fseek(file.get(), 0, SEEK_END) != 0)
        return;
    const long long length = std::ftell(file.get());
    previous_ = lastStartXref(file.get(), length);
    // A table starts with "xref", a stream with its object's "n g obj"; anything else is no
    // cross-reference section an update could follow.
    const std::string head = bytesAt(file.get(), previous_, 32);
    const size_t begin = head.find_first_not_of(" \t\r\n\f");
    if (begin != std::string::npos && head.compare(begin, 4, "xref") == 0)
        xrefStream_ = false;
    else if (begin != std::string::npos && std::isdigit(static_cast<unsigned char>(head[begin])) && head.find("obj") != std::string::npos)
        xrefStream_ = true;
    else
        previous_ = -1;
    QPDFObjectHandle size = pdf.getTrailer().getKey("/Size");
    const long long declared = size.isInteger() ? size.getIntValue() : 0;
    // From the cross-reference table: counting qpdf's objects would read every one of them.
    const std::map<QPDFObjGen, QPDFXRefEntry> xref = pdf.getXRefTable();
    const long long used = xref.empty() ? 1 : static_cast<long long>(xref.rbegin()->first.getObj()) + 1;
    firstNumber_ = static_cast<int>(std::clamp(std::max(declared, used), 1LL, static_cast<long long>(maxNumber)));
}

bool IncrementalUpdate::fits()
{
    // A type mismatch is a warning too (a key read of a null); only the repair of a damaged
    // file makes its offsets untrustworthy for an update.
    for (const QPDFExc& warning : pdf_.getWarnings())
        repaired_ = repaired_ || warning.getErrorCode() != qpdf_e_object;
    return previous_ >= 0 && !pdf_.isEncrypted() && !repaired_ && firstNumber_ < maxNumber;
}

std::string IncrementalUpdate::trailerEntries() const
{
    QPDFObjectHandle trailer = pdf_.getTrailer();
    std::string out = "/Root " + trailer.getKey("/Root").unparse();
    if (trailer.hasKey("/Info"))
        out += " /Info " + trailer.getKey("/Info").unparse();
    // The first identifier stays the document's; the second is the new one of this version.
    QPDFObjectHandle id = trailer.getKey("/ID");
    const std::string fresh = PdfTrailer::newId();
    const bool kept = id.isArray() && id.getArrayNItems() == 2 && id.getArrayItem(0).isString();
    out += " /ID [ " + (kept ? id.getArrayItem(0).unparse() : fresh) + " " + fresh + " ]";
    out += " /Prev " + std::to_string(previous_);
    return out;
}

bool IncrementalUpdate::addPages(ExportTarget& target, PdfSection& section, const std::vector<PageAnnotations>& pages)
{
    for (const PageAnnotations& added : pages) {
        QPDFObjectHandle page = target.page(static_cast<size_t>(added.number)).getObjectHandle();
        if (!page.isIndirect())
            return false;
        writePage(section, page, added);
    }
    entries_ = trailerEntries();
    return fits();
}

void IncrementalUpdate::write(std::FILE* file, const PdfSection& section) const
{
    const std::string& entries = entries_;
    long long copied = 0;
    copyInto(file, path_, copied);
    // The update starts on a line of its own.
    put(file, "\n");
    const uint64_t start = static_cast<uint64_t>(copied) + 1;
    section.write(file);
    const uint64_t xrefAt = start + section.size();
    if (!xrefStream_) {
        put(file, section.xrefTable(start, false));
        put(file, "trailer\n<< /Size " + std::to_string(section.next()) + " " + entries + " >>\nstartxref\n"
                      + std::to_string(xrefAt) + "\n%%EOF\n");
        return;
    }
    // A document whose cross-references are a stream goes on with one.
    const int self = section.next();
    std::string index;
    const std::string data = section.xrefStreamData(start, self, xrefAt, index);
    put(file, std::to_string(self) + " 0 obj\n<< /Type /XRef /Size " + std::to_string(self + 1) + " /W [ 1 5 2 ] /Index " + index
                  + " " + entries + " /Length " + std::to_string(data.size()) + " >>\nstream\n");
    put(file, data);
    put(file, "\nendstream\nendobj\nstartxref\n" + std::to_string(xrefAt) + "\n%%EOF\n");
}
