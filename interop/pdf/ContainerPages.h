#pragma once
// The pages of a container string (in-memory form) as the library's reader frames them:
// each page's records, tag and payload, in directory order. A damaged header or directory
// is refused; nothing is read outside the text.
#include <cstdint>
#include <string>
#include <vector>

struct StoredRecord {
    std::string tag;
    std::string payload; // after the right bracket, the blank included, up to the line feed
};

struct StoredPage {
    int32_t number = 0;
    std::vector<StoredRecord> records;
};

class ContainerPages {
public:
    // Throws PdfFailure (damaged) naming `source`.
    static std::vector<StoredPage> read(const std::string& text, const std::string& source);
    // A container file's bytes in memory form: every carriage return dropped, a 0x1A ends it.
    static std::string fromFileBytes(const std::string& bytes);
    // The container of these pages, laid out as the library lays it out.
    static std::string write(const std::vector<StoredPage>& pages);
};
