#pragma once

#include "objects/PictureBudget.h"
#include "stamps/Picture.h"

#include <memory>
#include <string_view>

namespace vellum {

// The picture an image or an image stamp shows: shared with every other annotation that
// shows the same unchanged file (PictureCache), and counted in its layer's PictureBudget
// for as long as it is held.
class HeldPicture {
public:
    HeldPicture() = default;
    ~HeldPicture() { reset(); }
    HeldPicture(HeldPicture&& other) noexcept;
    HeldPicture& operator=(HeldPicture&& other) noexcept;
    HeldPicture(const HeldPicture&) = delete;
    HeldPicture& operator=(const HeldPicture&) = delete;

    // The picture of `path` for an annotation of the current layer; empty, with the reason
    // in the last error, when it cannot be read or the layer's pictures would pass their
    // bound.
    static HeldPicture Read(std::string_view path);

    explicit operator bool() const { return picture_ != nullptr; }
    const Picture& operator*() const { return *picture_; }
    const Picture* operator->() const { return picture_.get(); }
    void reset();

private:
    std::shared_ptr<const Picture> picture_;
    std::shared_ptr<PictureBudget> budget_;
};

} // namespace vellum
