/*
 * Appends objects to one text buffer and notes in an Entry where each one begins and ends; both
 * kinds of cross-reference data are then computed from these entries. An object begun with open
 * must be closed before the next begins, because close completes the last entry. Offsets stay
 * relative to the section until the caller gives `start`, the section's place in the file.
 */
#include "PdfSection.h"

#include "PdfFailure.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace {

// A placed entry already counts from the start of the file; another one at 15 in a section
// starting at 1000 gives 1015.
uint64_t offsetOf(const PdfSection::Entry& e, uint64_t start) { return e.placed ? e.offset : start + e.offset; }

void header(std::string& out, int number, int generation)
{
    out += std::to_string(number);
    out.push_back(' ');
    out += std::to_string(generation);
    out += " obj\n";
}

} // namespace

std::string& PdfSection::open(int number, int generation)
{
    Entry e;
    // Taken before the header is appended, since a cross-reference points at the object number.
    // For object 7 in an empty buffer the offset is 0 and the body begins at 8.
    e.number = number, e.generation = generation, e.offset = size();
    header(bytes_, number, generation);
    e.bodyBegin = bytes_.size();
    entries_.push_back(e);
    return bytes_;
}

void PdfSection::close()
{
    entries_.back().bodyEnd = bytes_.size();
    bytes_ += "\nendobj\n";
}

void PdfSection::object(int number, std::string_view body, int generation)
{
    open(number, generation).append(body);
    close();
}

// Ends the recorded body at the dictionary, so body() gives that alone for a stream, and leaves
// the buffer where the first data byte goes. streamTail finishes the object in place of close.
std::string& PdfSection::streamHead(int number, std::string_view entries, size_t length)
{
    std::string& out = open(number);
    out += "<< ";
    out.append(entries);
    out += " /Length ";
    out += std::to_string(length);
    out += " >>";
    Entry& e = entries_.back();
    e.bodyEnd = out.size();
    e.stream = true;
    out += "\nstream\n";
    return out;
}

void PdfSection::streamTail() { bytes_ += "\nendstream\nendobj\n"; }

void PdfSection::stream(int number, std::string_view entries, std::string_view data)
{
    std::string& out = streamHead(number, entries, data.size());
    Entry& e = entries_.back();
    e.dataBegin = out.size();
    out.append(data);
    // The line end before "endstream" stays outside both this range and /Length.
    e.dataEnd = out.size();
    streamTail();
}

// Adds no text, only an entry, so that the object appears in the cross-reference data; body() and
// data() are empty for it.
void PdfSection::place(int number, uint64_t offset)
{
    Entry e;
    e.number = number, e.offset = static_cast<size_t>(offset), e.placed = true;
    entries_.push_back(e);
}

void PdfSection::write(std::FILE* file) const
{
    if (!bytes_.empty() && std::fwrite(bytes_.data(), 1, bytes_.size(), file) != bytes_.size())
        throw std::runtime_error(std::strerror(errno));
}

std::vector<PdfSection::Entry> PdfSection::sortedEntries() const
{
    std::vector<Entry> sorted = entries_;
    std::sort(sorted.begin(), sorted.end(), [](const Entry& a, const Entry& b) { return a.number < b.number; });
    // After sorting, equal numbers are neighbours. Two offsets for one object would be ambiguous,
    // so this throws.
    for (size_t i = 1; i < sorted.size(); ++i)
        if (sorted[i].number == sorted[i - 1].number)
            throw PdfFailure(VELLUM_PDF_ERROR_LIBRARY, "an object was written twice");
    return sorted;
}

std::string PdfSection::xrefTable(uint64_t start, bool withHead) const
{
    std::vector<Entry> sorted = sortedEntries();
    std::string out = "xref\n";
    char line[32];
    // Subsections of consecutive numbers; a file's first one starts with the free object 0.
    size_t i = 0;
    if (withHead) {
        // Counts the objects numbered 1, 2, 3 and on without a gap, which share the subsection of
        // object 0. Objects 1, 2, 3 and 7 give the heads "0 4" and then "7 1".
        int run = 0;
        while (static_cast<size_t>(run) < sorted.size() && sorted[run].number == run + 1)
            ++run;
        out += "0 " + std::to_string(run + 1) + "\n0000000000 65535 f \n";
        for (; i < static_cast<size_t>(run); ++i) {
            // Each line must be exactly 20 bytes, as readers may seek by index; the space before
            // the line end makes up the count.
            std::snprintf(line, sizeof line, "%010llu %05d n \n", static_cast<unsigned long long>(offsetOf(sorted[i], start)),
                          sorted[i].generation);
            out += line;
        }
    }
    while (i < sorted.size()) {
        size_t j = i + 1;
        while (j < sorted.size() && sorted[j].number == sorted[j - 1].number + 1)
            ++j;
        out += std::to_string(sorted[i].number) + " " + std::to_string(j - i) + "\n";
        for (; i < j; ++i) {
            std::snprintf(line, sizeof line, "%010llu %05d n \n", static_cast<unsigned long long>(offsetOf(sorted[i], start)),
                          sorted[i].generation);
            out += line;
        }
    }
    return out;
}

std::string PdfSection::xrefStreamData(uint64_t start, int self, uint64_t selfOffset, std::string& index) const
{
    std::vector<Entry> sorted = sortedEntries();
    // The stream is not among the entries yet. It is added after the sort, so `self` should be
    // higher than the other numbers to keep the index ascending: objects 4 and 5 with self 6 give
    // "[ 4 3 ]".
    Entry own;
    own.number = self;
    sorted.push_back(own);
    std::string data;
    index = "[ ";
    // Highest byte first: 258 in two bytes is 1, 2.
    auto field = [&data](uint64_t value, int bytes) {
        for (int b = bytes - 1; b >= 0; --b)
            data.push_back(static_cast<char>((value >> (8 * b)) & 255));
    };
    for (size_t i = 0; i < sorted.size();) {
        size_t j = i + 1;
        while (j < sorted.size() && sorted[j].number == sorted[j - 1].number + 1)
            ++j;
        index += std::to_string(sorted[i].number) + " " + std::to_string(j - i) + " ";
        for (; i < j; ++i) {
            // Type 1 marks an object that is not inside an object stream. With five bytes of
            // offset and two of generation, an entry takes eight.
            field(1, 1);
            field(sorted[i].number == self ? selfOffset : offsetOf(sorted[i], start), 5);
            field(static_cast<uint64_t>(sorted[i].generation), 2);
        }
    }
    index += "]";
    return data;
}
