#pragma once

#include "objects/node/ListNode.h"

#include <cstdint>
#include <iterator>

namespace vellum {

// The points of a node kind (polyline, polygon, freehand curve): a doubly linked chain of
// nodes with a cursor. The list owns its nodes and releases them when cleared or
// destroyed.
//
// Points are added at the `first` end, so `last` holds the oldest point. The node kinds
// number the nodes from `last`: node 0 is `last`, node 1 its `prev`, up to node count - 1,
// which is `first`. A walk starts at node 0 and steps toward `first`, staying on `first`
// once there.
//
// The list is bounded: it never holds more than maxCount nodes, so that no made-up count
// in a record or a host call can make it grow without end. An addition beyond that, or
// one whose node cannot be allocated, adds nothing and leaves the list as it was.
class List {
public:
    static constexpr int32_t maxCount = 1 << 20;

    List() = default;
    ~List();
    List(const List&) = delete;
    List& operator=(const List&) = delete;

    int32_t count() const { return count_; }
    bool empty() const { return count_ == 0; }
    bool full() const { return count_ >= maxCount; }
    ListNode* first() const { return first_; }
    ListNode* last() const { return last_; }
    // Null only for an empty list and after the removal of a node in the middle.
    ListNode* current() const { return current_; }

    // Adds (x, y) at the `first` end; the cursor moves only when the list was empty.
    // Returns the new count.
    int32_t Prepend(int32_t x, int32_t y);
    // Adds (x, y) on the `last` side of the cursor and makes it the cursor; on an empty
    // list (or without a cursor) the same as Prepend. Returns the new count.
    int32_t InsertAfterCurrent(int32_t x, int32_t y);
    // Removes the node at the cursor. The cursor then moves to the new `last` (when it
    // was `last`), to the new `first` (when it was `first`), or names no node (a node in
    // the middle). Returns the new count; nothing happens without a cursor.
    int32_t RemoveCurrent();
    // Removes every node, from the `last` end.
    void Clear();
    // The walk to node k: the cursor to `last`, then k steps toward `first` (none for k
    // of 0 or less; never past `first`).
    void SeekNode(int32_t k);
    // The node that SeekNode(k) reaches, without moving the cursor; null when empty.
    ListNode* NodeAt(int32_t k) const;

    // Walks from node 0 to node count - 1 without moving the cursor.
    template <typename NodePtr, typename Value>
    class Walker {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = gdi::Point;
        using difference_type = std::ptrdiff_t;
        using pointer = Value*;
        using reference = Value&;

        Walker() = default;
        explicit Walker(NodePtr node) : node_(node) {}
        reference operator*() const { return node_->point; }
        pointer operator->() const { return &node_->point; }
        Walker& operator++()
        {
            node_ = node_->prev;
            return *this;
        }
        Walker operator++(int)
        {
            Walker before = *this;
            ++*this;
            return before;
        }
        friend bool operator==(const Walker& a, const Walker& b) { return a.node_ == b.node_; }

    private:
        NodePtr node_ = nullptr;
    };
    using iterator = Walker<ListNode*, gdi::Point>;
    using const_iterator = Walker<const ListNode*, const gdi::Point>;

    iterator begin() { return iterator(last_); }
    iterator end() { return iterator(); }
    const_iterator begin() const { return const_iterator(last_); }
    const_iterator end() const { return const_iterator(); }

private:
    int32_t count_ = 0;
    ListNode* last_ = nullptr;
    ListNode* current_ = nullptr;
    ListNode* first_ = nullptr;
};

} // namespace vellum
