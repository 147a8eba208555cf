#pragma once
// A push button: a click is the person pressing it.
#include "DialogControl.h"

namespace vellum::gtk {

class ButtonControl : public DialogControl {
public:
    ButtonControl(DialogWindow& owner, int32_t index);
    bool isDefault() const { return (style() & 0xF) == VELLUM_BS_DEFPUSHBUTTON; }

private:
    void show() override;
    static void onClicked(GtkButton*, gpointer self);
    std::string shown_;
};

}  // namespace vellum::gtk
