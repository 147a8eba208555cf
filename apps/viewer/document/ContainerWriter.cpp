/*
 * Moves single pages between containers and snapshots by way of one private layer. Each operation
 * first loads or restores the page it was given and then reads or stores it, so its result does
 * not rest on what an earlier call left in the layer.
 */
#include "document/ContainerWriter.h"

#include <vellum/annotation.h>

ContainerWriter::ContainerWriter(int32_t key, const std::string& stampLibrary) : layer_(key, 1, 1, stampLibrary) {}

std::string ContainerWriter::pageOfFile(uint32_t page, const std::string& file) {
    layer_.load(page, file);
    return layer_.snapshot(page);
}

std::string ContainerWriter::pageOfContainer(uint32_t page, const std::string& container) {
    layer_.restore(page, container);
    return layer_.snapshot(page);
}

int32_t ContainerWriter::saveToFile(uint32_t page, const std::string& snapshot, const std::string& file,
                                    std::string& reason) {
    layer_.restore(page, snapshot);
    const int32_t result = layer_.save(page, file);
    const char* message = nullptr;
    // Without a message the reason stays as the caller passed it, so an empty one can be replaced
    // by the caller's own.
    if (result < 0 && vellum_last_error(&message) != VELLUM_ERROR_NONE && message) reason = message;
    return result;
}

std::string ContainerWriter::putPage(const std::string& container, uint32_t page, const std::string& snapshot) {
    layer_.restore(page, snapshot);
    return layer_.putInto(page, container);
}
