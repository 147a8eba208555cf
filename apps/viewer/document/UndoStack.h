#pragma once
// The changes of one page as snapshots of its annotations (one-page containers, as the
// library writes them): the state the page started from, then one snapshot after each
// change. Undo and redo move along them; a change after an undo drops the undone ones.
// The oldest steps are forgotten beyond the capacity, never the current state.
#include <cstddef>
#include <string>
#include <vector>

class UndoStack {
public:
    static constexpr size_t kDefaultCapacity = 200;  // undo steps kept per page

    explicit UndoStack(std::string initial, size_t capacity = kDefaultCapacity);

    const std::string& current() const { return states_[position_]; }
    // Records a new state; false (nothing recorded) when it equals the current one.
    bool record(std::string state);
    bool canUndo() const { return position_ > 0; }
    bool canRedo() const { return position_ + 1 < states_.size(); }
    // The state to show after the step; nullptr when there is none.
    const std::string* undo();
    const std::string* redo();
    size_t undoSteps() const { return position_; }
    size_t redoSteps() const { return states_.size() - 1 - position_; }

private:
    std::vector<std::string> states_;
    size_t position_ = 0;
    size_t capacity_;
};
