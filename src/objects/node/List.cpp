/*
 * Keeps a doubly linked chain whose end pointers, cursor and count change together: both ends are
 * null exactly when the count is 0. Additions obtain their node before any link is touched, and
 * removals go through RemoveCurrent, which Clear repeats until nothing is left. Lookups by number
 * count from `last_` along `prev`.
 */
#include "objects/node/List.h"

#include <new>

namespace vellum {

namespace {

// A new node holding (x, y), or null when the list may not grow or memory is exhausted:
// an addition that fails leaves the list as it was.
ListNode* newNode(int32_t count, int32_t x, int32_t y)
{
    if (count >= List::maxCount)
        return nullptr;
    ListNode* node = new (std::nothrow) ListNode;
    if (node)
        node->point = {x, y};
    return node;
}

} // namespace

List::~List()
{
    Clear();
}

int32_t List::Prepend(int32_t x, int32_t y)
{
    ListNode* node = newNode(count_, x, y);
    if (!node)
        return count_;
    // The sole node of a list is both ends and the cursor.
    if (!first_) {
        last_ = node;
        current_ = node;
    } else {
        first_->prev = node;
        node->next = first_;
    }
    first_ = node;
    return ++count_;
}

int32_t List::InsertAfterCurrent(int32_t x, int32_t y)
{
    if (!first_ || !current_)
        return Prepend(x, y);
    ListNode* node = newNode(count_, x, y);
    if (!node)
        return count_;
    if (current_ == last_) {
        last_->next = node;
        node->prev = last_;
        last_ = node;
    } else {
        ListNode* after = current_->next;
        after->prev = node;
        node->next = after;
        current_->next = node;
        node->prev = current_;
    }
    // Moving the cursor lets repeated insertions run toward `last_`: with it on A, inserting B and
    // then C gives A, B, C along `next`.
    current_ = node;
    return ++count_;
}

int32_t List::RemoveCurrent()
{
    if (count_ == 0 || !current_)
        return count_;
    ListNode* removed = current_;
    if (count_ == 1) {
        first_ = last_ = current_ = nullptr;
    } else if (removed == last_) {
        last_ = removed->prev;
        last_->next = nullptr;
        current_ = last_;
    } else if (removed == first_) {
        first_ = removed->next;
        first_->prev = nullptr;
        current_ = first_;
    } else {
        removed->next->prev = removed->prev;
        removed->prev->next = removed->next;
        current_ = nullptr;
    }
    delete removed;
    return --count_;
}

void List::Clear()
{
    // Removing the last node hands the cursor to its neighbour, so starting here avoids the middle
    // case, which would lose the cursor and stop the loop early.
    current_ = last_;
    while (count_ > 0 && current_)
        RemoveCurrent();
}

ListNode* List::NodeAt(int32_t k) const
{
    ListNode* node = last_;
    // With three nodes, k = 5 takes two steps and stops on `first_`.
    for (int32_t step = 0; node && step < k && node != first_; ++step)
        node = node->prev;
    return node;
}

void List::SeekNode(int32_t k)
{
    current_ = NodeAt(k);
}

} // namespace vellum
