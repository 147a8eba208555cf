#pragma once
// Burns the annotations of container pages into page bitmaps, through one layer of its
// own: each container is read once, each page loaded from it and drawn with
// HardDrawAnnotation.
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
    const std::string* containerText(const std::string& path, bool required);

    HeadlessLayer layer_;
    std::map<std::string, std::optional<std::string>> containers_; // nullopt: no file
};
