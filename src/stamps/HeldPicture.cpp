/*
 * Ties shared ownership of a decoded picture to a byte count charged to a layer's budget. Read
 * hands out both or neither, and a move carries them over together. On reset the charge is given
 * back before the picture goes, so a successful hold is matched by one release.
 */
#include "stamps/HeldPicture.h"

#include "objects/LayerContext.h"
#include "platform/kernel/LastError.h"
#include "stamps/PictureCache.h"

#include <string>

namespace vellum {

namespace {

std::string sizeText(int64_t bytes)
{
    // The shift rounds down: 1572864 bytes give "1 MiB", while 1048575 stay "1048575 bytes".
    return bytes >= (int64_t(1) << 20) ? std::to_string(bytes >> 20) + " MiB" : std::to_string(bytes) + " bytes";
}

} // namespace

HeldPicture::HeldPicture(HeldPicture&& other) noexcept
    : picture_(std::move(other.picture_)), budget_(std::move(other.budget_))
{
}

HeldPicture& HeldPicture::operator=(HeldPicture&& other) noexcept
{
    if (this != &other) {
        reset();
        picture_ = std::move(other.picture_);
        budget_ = std::move(other.budget_);
    }
    return *this;
}

void HeldPicture::reset()
{
    // The budget is told the picture's address, so the release comes first, while the pointer
    // still stands.
    if (picture_ && budget_)
        budget_->release(picture_.get());
    picture_.reset();
    budget_.reset();
}

HeldPicture HeldPicture::Read(std::string_view path)
{
    HeldPicture held;
    std::shared_ptr<const Picture> picture = PictureCache::instance().read(path);
    if (!picture)
        return held;
    std::shared_ptr<PictureBudget> budget = currentLayer().pictures;
    const gdi::Bitmap& bitmap = *picture->bitmap;
    const int64_t bytes = int64_t(bitmap.stride()) * bitmap.height();
    // A refused picture returns before `held` has a budget, so its destructor releases nothing.
    if (budget && !budget->hold(picture.get(), bytes)) {
        kernel::setLastError(kernel::ErrorCode::Picture, "cannot read picture " + std::string(path) + ": its "
                                                             + sizeText(bytes) + " would take this layer's pictures past "
                                                             + sizeText(budget->maxBytes()));
        return held;
    }
    held.picture_ = std::move(picture);
    held.budget_ = std::move(budget);
    return held;
}

} // namespace vellum
