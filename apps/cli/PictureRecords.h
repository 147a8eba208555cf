#pragma once
// The picture paths of a container's image records, changed in the container's text: for
// burning, each replaced by where the picture is found (PicturePath), so that the library
// reads it whatever folder the tool runs in; for packing, by the name of a copy beside the
// container. Pages whose records do not frame back exactly are kept as they are.
#include <functional>
#include <optional>
#include <string>

class PictureRecords {
public:
    // The new path of a stored one; nullopt keeps the record as it is.
    using NewPath = std::function<std::optional<std::string>(const std::string& stored)>;

    // The container (memory form) with each image record's path changed by `change`.
    static std::string changed(const std::string& container, const NewPath& change);

    // Every picture found from the container's folder or beside it.
    static std::string resolved(const std::string& container, const std::string& containerPath);
};
