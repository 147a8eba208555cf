#pragma once

#include "store/ContainerEdit.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vellum {

struct LayerState;

// The store's operations on a layer's annotations (the layer is the current one of the
// exported function that calls them).
class LayerPages {
public:
    // The layer's annotations as one page block, bottom of the z-order first; an
    // annotation that gives no record is left out. Empty for an empty table; nothing when
    // a record holds a byte that a container file would not give back (RecordText).
    static std::optional<std::string> SerializeLayer(LayerState& layer);

    // Reads the records of a page block and appends their annotations to the table, each
    // with index NextIndex. Unknown tags, and kinds the library does not hold, are passed
    // over. Reading stops when the table is full: records beyond the 300th annotation are
    // not read. Requests a repaint of the whole window; returns the table's count.
    static int32_t ReadRecords(LayerState& layer, std::string_view block);

    // Puts the layer's annotations as `page` into `container`: replaces the page's block
    // or appends the page, and removes the page when the table is empty.
    static ContainerEdit PutPage(LayerState& layer, uint32_t page, std::string_view container);

    // Reads every directory entry of `page` into the layer; the result of the last
    // ReadRecords, 0 when the container does not hold the page. When the page is not
    // found in a damaged container (the page may stand in the part that cannot be read,
    // or the whole is a file's bytes given as a string), the last error says so, naming
    // the container as `where`.
    static int32_t LoadPage(LayerState& layer, uint32_t page, std::string_view container,
                            std::string_view where = "the container");
    static void reportUnreadPage(std::string_view container, std::string_view where);

    // Tells the person of page blocks that could not be read for lack of memory.
    static void reportUnallocatedBlocks(const std::vector<int32_t>& lengths);
};

} // namespace vellum
