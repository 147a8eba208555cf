#pragma once
// Burns the annotations of container pages into page bitmaps, through one layer of its
// own: each container is read once, each page loaded from it whole (PageLoading) and drawn
// with HardDrawAnnotation.
#include "HeadlessLayer.h"

#include <map>
#include <optional>
#include <string>

class PageBurner {
public:
    explicit PageBurner(const std::string& stampLibrary);

    // Draws page `page` of `container` into `bitmap`. A container that is not there holds
    // no annotations unless `required`; pages from 100 on have none. Throws CliFailure.
    void burn(VellumBitmap* bitmap, int page, const std::string& container, bool required);

private:
    struct Container {
        std::string text;
        std::map<int32_t, int32_t> expected; // annotations by page
    };
    const Container* container(const std::string& path, bool required);

    HeadlessLayer layer_;
    std::map<std::string, std::optional<Container>> containers_; // nullopt: no file
};
