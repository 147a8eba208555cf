/*
 * Writes a container as one JSON text, page by page in the order the container holds them. A page
 * goes out as its records when framing them again gives its block exactly, else as the whole
 * block, so that either form is enough to rebuild it. A container without a page, or with another
 * layout of header or directory, is refused before any text is made.
 */
#include "ExportJson.h"

#include "ByteText.h"
#include "CliFailure.h"
#include "Json.h"
#include "RecordJson.h"
#include "TextStream.h"

std::string ExportJson::of(const std::string& file, const ContainerText& container)
{
    if (container.pages.empty())
        throw CliFailure::about(file, container.problems.empty() ? "holds no page" : container.problems.front());
    if (!container.canonicalLayout)
        throw CliFailure::about(file, "its header or directory is not laid out as the library writes them, so an "
                                      "export would not give it back byte for byte (vellum check " + file
                                      + " says where)");
    TextStream out;
    out << "{\"format\": \"vellum-container\", \"version\": 1, \"pages\": [";
    for (size_t p = 0; p < container.pages.size(); ++p) {
        const ContainerPage& page = container.pages[p];
        out << (p ? "," : "") << "\n  {\"page\": " << page.number;
        // Records alone would lose what differs in the framing, such as a wrong length, so the
        // block is kept as it stands.
        if (!page.reframes) {
            out << ", \"block\": " << jsonString(ByteText::toUtf8(page.block)) << "}";
            continue;
        }
        out << ", \"records\": [";
        for (size_t r = 0; r < page.records.size(); ++r) {
            const ContainerRecord& record = page.records[r];
            out << (r ? "," : "") << "\n    {\"tag\": " << jsonString(ByteText::toUtf8(record.tag))
                << ", \"payload\": " << jsonString(ByteText::toUtf8(record.payload));
            // For readers: the record as it is stored, and its values by name.
            const RecordFields fields = RecordFields::read(record.tag, record.payload);
            out << ", \"record\": "
                << jsonString(ByteText::toUtf8("[" + std::string(record.tag) + "]" + std::string(record.payload)));
            // Without a kind there are no names for the values, and both members are left out.
            if (!fields.kind.empty())
                out << ", \"kind\": " << jsonString(fields.kind) << ", \"fields\": " << RecordJson::fields(fields);
            out << "}";
        }
        out << "]}";
    }
    out << "]}\n";
    return out.str();
}
