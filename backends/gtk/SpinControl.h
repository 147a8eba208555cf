#pragma once
// A numeric edit field as a spin button: digits only, kept within its range (a number
// above it is brought down at once, one below it when the field is left or Enter is
// pressed). The library receives the field's text as typed, like any edit field.
#include "DialogControl.h"
#include "NumericFields.h"

#include <string>

namespace vellum::gtk {

class SpinControl : public DialogControl {
public:
    SpinControl(DialogWindow& owner, int32_t index, NumericRange range);

private:
    void show() override;
    static void onChanged(GtkEditable*, gpointer self);
    static void onValueChanged(GtkSpinButton*, gpointer self);

    NumericRange range_;
};

}  // namespace vellum::gtk
