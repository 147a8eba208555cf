/*
 * Rewrites image records inside the container's text: it parses the pages, swaps paths, frames the
 * records again and writes the pages back. Records without an accepted new path keep their tag and
 * payload, and when no path changes the original string itself is returned.
 */
#include "PictureRecords.h"

#include "ContainerText.h"
#include "PicturePath.h"
#include "RecordFields.h"

#include <vector>

namespace {

// Bytes by which a record or a container file would end or change on reading.
bool storable(const std::string& path) { return !path.empty() && path.find_first_of("\n\r\x1A") == std::string::npos; }

} // namespace

std::string PictureRecords::changed(const std::string& container, const NewPath& change)
{
    const ContainerText text = ContainerText::parse(container);
    if (text.pages.empty())
        return container;
    bool any = false;
    std::vector<ContainerText::PageBlock> blocks;
    for (const ContainerPage& page : text.pages) {
        ContainerText::PageBlock block{page.number, std::string(page.block)};
        if (page.reframes) {
            std::string framed;
            for (const ContainerRecord& record : page.records) {
                std::string payload(record.payload);
                if (record.tag == "IMAGE") {
                    const RecordFields fields = RecordFields::read(record.tag, record.payload);
                    const std::optional<std::string> path = change(fields.text);
                    // A new path that cannot be stored is dropped, and the old one stays.
                    if (path && *path != fields.text && storable(*path)) {
                        // read() leaves an image's text as the tail of its payload, so cutting off
                        // its length keeps the numbers and the blank before the path.
                        payload = payload.substr(0, payload.size() - fields.text.size()) + *path;
                        any = true;
                    }
                }
                const std::string line = "[" + std::string(record.tag) + "]" + payload + "\n";
                // The length covers tag, payload and line feed: "[IMAGE]1 2 3 4 0 a" is 7 + 11 +
                // 1, written as 19.
                framed += std::to_string(line.size()) + " " + line;
            }
            block.block = std::move(framed);
        }
        blocks.push_back(std::move(block));
    }
    return any ? ContainerText::write(blocks) : container;
}

std::string PictureRecords::resolved(const std::string& container, const std::string& containerPath)
{
    return changed(container, [&](const std::string& stored) { return PicturePath::resolve(stored, containerPath); });
}
