#pragma once
// A static text (a label wrapped at its width) or a group box (a frame with a title).
#include "DialogControl.h"

namespace vellum::gtk {

class LabelControl : public DialogControl {
public:
    LabelControl(DialogWindow& owner, int32_t index, bool groupBox);
    bool tabStop() const override { return false; }

private:
    void show() override;
    bool groupBox_;
    std::string shown_;
    bool shownOnce_ = false;
};

}  // namespace vellum::gtk
