/*
 * Keeps one entry per picture id, its bytes charged at the first hold and given back at the last
 * release.
 */
#include "objects/PictureBudget.h"

namespace vellum {

bool PictureBudget::hold(const void* id, int64_t bytes)
{
    for (Held& h : held_)
        if (h.id == id) {
            ++h.holders;
            return true;
        }
    // Subtracting avoids an overflow in total_ + bytes; an exact fit passes.
    if (bytes > maxBytes_ - total_)
        return false;
    held_.push_back({id, bytes, 1});
    total_ += bytes;
    return true;
}

void PictureBudget::release(const void* id)
{
    for (size_t i = 0; i < held_.size(); ++i) {
        if (held_[i].id != id)
            continue;
        if (--held_[i].holders == 0) {
            total_ -= held_[i].bytes;
            // The last entry fills the gap, since order carries no meaning.
            held_[i] = held_.back();
            held_.pop_back();
        }
        return;
    }
}

} // namespace vellum
