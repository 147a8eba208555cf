#pragma once
// Objects the bridge writes as PDF text itself: the annotations and their appearances, a
// picture document's pages, the pages an update changes. Numbers are handed out from a
// first one, objects written in any order; the cross-reference section is made from where
// each one landed. qpdf's object tree is never involved, which spares an export building,
// writing and freeing thousands of small objects. The text is kept in one buffer.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

class PdfSection {
public:
    struct Entry {
        int number = 0, generation = 0;
        size_t offset = 0;                 // of "n g obj" in the section as written
        size_t bodyBegin = 0, bodyEnd = 0; // the object, or a stream's dictionary, in the text
        size_t dataBegin = 0, dataEnd = 0; // a stream's data in the text
        bool stream = false;
        bool placed = false;               // written elsewhere: offset is in the file
    };

    explicit PdfSection(int firstNumber) : first_(firstNumber), next_(firstNumber) {}

    int reserve() { return next_++; }
    int first() const { return first_; }
    int next() const { return next_; } // one past the highest number handed out

    // The buffer to write the body of object `number` into, between open and close.
    std::string& open(int number, int generation = 0);
    void close();
    void object(int number, std::string_view body, int generation = 0);
    // A stream: its dictionary's entries without << >> and /Length, and its data as stored.
    void stream(int number, std::string_view entries, std::string_view data);
    // An object written to the file apart from the section, at `offset` in the file.
    void place(int number, uint64_t offset);
    // Room for this many bytes of text, which spares copies as the text grows.
    void expect(size_t bytes) { bytes_.reserve(bytes); }

    // The size of the section as written.
    uint64_t size() const { return bytes_.size(); }
    // Throws std::runtime_error when the file takes less.
    void write(std::FILE* file) const;
    const std::vector<Entry>& entries() const { return entries_; }
    std::string_view body(const Entry& e) const { return std::string_view(bytes_).substr(e.bodyBegin, e.bodyEnd - e.bodyBegin); }
    std::string_view data(const Entry& e) const { return std::string_view(bytes_).substr(e.dataBegin, e.dataEnd - e.dataBegin); }

    // A cross-reference table of every object, offsets counted from `start`, where the
    // section begins in the file; with `withHead` it opens with object 0, as a file's first
    // one does.
    std::string xrefTable(uint64_t start, bool withHead) const;
    // The same as the data of a cross-reference stream (/W [1 5 2]) that also lists itself,
    // object `self` at `selfOffset`; `index` gets its /Index array.
    std::string xrefStreamData(uint64_t start, int self, uint64_t selfOffset, std::string& index) const;

private:
    std::vector<Entry> sortedEntries() const;
    std::string& streamHead(int number, std::string_view entries, size_t length);
    void streamTail();

    int first_, next_;
    std::string bytes_;
    std::vector<Entry> entries_;

};
