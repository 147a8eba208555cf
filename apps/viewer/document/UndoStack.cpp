/*
 * Keeps one vector of snapshots and an index into it, so undo and redo only move the index while
 * record reshapes the vector.
 */
#include "document/UndoStack.h"

#include <algorithm>

UndoStack::UndoStack(std::string initial, size_t capacity) : capacity_(std::max<size_t>(capacity, 1)) {
    states_.push_back(std::move(initial));
}

bool UndoStack::record(std::string state) {
    if (state == current()) return false;
    states_.resize(position_ + 1);
    states_.push_back(std::move(state));
    // Capacity counts undo steps, with the current state on top: at capacity 2, a fourth state
    // pushes out the oldest.
    if (states_.size() > capacity_ + 1) states_.erase(states_.begin(), states_.begin() + (states_.size() - capacity_ - 1));
    position_ = states_.size() - 1;
    return true;
}

const std::string* UndoStack::undo() {
    if (!canUndo()) return nullptr;
    return &states_[--position_];
}

const std::string* UndoStack::redo() {
    if (!canRedo()) return nullptr;
    return &states_[++position_];
}
