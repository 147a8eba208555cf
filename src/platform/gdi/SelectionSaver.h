// Restores a DC's selections and drawing state when it goes out of scope.
#pragma once

#include "platform/gdi/DeviceContext.h"

namespace vellum::gdi {

class SelectionSaver {
public:
    explicit SelectionSaver(DeviceContext& dc) : dc_(dc), depth_(dc.saveState()) {}
    ~SelectionSaver() {
        if (depth_ > 0) dc_.restoreState(depth_);
    }
    SelectionSaver(const SelectionSaver&) = delete;
    SelectionSaver& operator=(const SelectionSaver&) = delete;

private:
    DeviceContext& dc_;
    int depth_;
};

}  // namespace vellum::gdi
