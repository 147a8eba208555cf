#pragma once
// What a modal dialog does with the person's actions.
#include <cstdint>

namespace vellum::ui {

class Dialog;

// Notification codes that come with a control's command.
inline constexpr int32_t BN_CLICKED = 0;
inline constexpr int32_t LBN_SELCHANGE = 1;
inline constexpr int32_t LBN_DBLCLK = 2;
inline constexpr int32_t CBN_SELCHANGE = 1;
inline constexpr int32_t EN_CHANGE = 0x300;

class DialogProcedure {
public:
    virtual ~DialogProcedure() = default;
    // Once, after the controls exist and before the dialog is shown.
    virtual void onInit(Dialog&) {}
    // A control's command: id and notification code. The close box and Escape arrive as
    // command 2 (IDCANCEL) with BN_CLICKED; a procedure that ignores it keeps the dialog open.
    virtual void onCommand(Dialog&, int32_t /*id*/, int32_t /*notifyCode*/) {}
};

}  // namespace vellum::ui
