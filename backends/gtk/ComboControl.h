#pragma once
// A drop-down list: the library's items at the library's positions; choosing one is
// the person's selection.
#include "DialogControl.h"

#include <string>
#include <vector>

namespace vellum::gtk {

class ComboControl : public DialogControl {
public:
    ComboControl(DialogWindow& owner, int32_t index);
    int pixelHeight(int templateHeight, const DialogUnits& units) const override;

private:
    void show() override;
    static void onChanged(GtkComboBox*, gpointer self);
    std::vector<std::string> shown_;
};

}  // namespace vellum::gtk
