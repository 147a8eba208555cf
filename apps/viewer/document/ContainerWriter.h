#pragma once
// A layer of its own, out of sight, through which page snapshots are read from and
// written into containers (files and strings) without touching the layer on screen.
#include "document/AnnotationLayer.h"

#include <cstdint>
#include <string>

class ContainerWriter {
public:
    ContainerWriter(int32_t key, const std::string& stampLibrary);
    bool valid() const { return layer_.valid(); }
    // The layer itself, empty and idle between the calls above.
    AnnotationLayer& layer() { return layer_; }

    // Page `page` of a container file or string as a snapshot ("" when it holds none).
    std::string pageOfFile(uint32_t page, const std::string& file);
    std::string pageOfContainer(uint32_t page, const std::string& container);
    // The snapshot stored as `page` of the file (an empty one removes the page): the
    // library's result (length written, 0 when no page remained, -1 on failure, with the
    // library's reason in `reason`).
    int32_t saveToFile(uint32_t page, const std::string& snapshot, const std::string& file, std::string& reason);
    // The container with `page` replaced by the snapshot ("" when no page remains).
    std::string putPage(const std::string& container, uint32_t page, const std::string& snapshot);

private:
    AnnotationLayer layer_;
};
