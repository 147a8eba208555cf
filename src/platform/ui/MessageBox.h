#pragma once
// Message boxes: a text, a caption, buttons and an icon; the result is the button pressed.
#include <cstdint>
#include <string>

#include "platform/ui/DialogResult.h"

namespace vellum::ui {

class Window;
class Dialog;

// Buttons (low 4 bits).
inline constexpr uint32_t MB_OK = 0x0u;
inline constexpr uint32_t MB_OKCANCEL = 0x1u;
inline constexpr uint32_t MB_ABORTRETRYIGNORE = 0x2u;
inline constexpr uint32_t MB_YESNOCANCEL = 0x3u;
inline constexpr uint32_t MB_YESNO = 0x4u;
inline constexpr uint32_t MB_RETRYCANCEL = 0x5u;
inline constexpr uint32_t MB_TYPEMASK = 0xFu;
// Icons (bits 4-7).
inline constexpr uint32_t MB_ICONERROR = 0x10u;
inline constexpr uint32_t MB_ICONQUESTION = 0x20u;
inline constexpr uint32_t MB_ICONWARNING = 0x30u;
inline constexpr uint32_t MB_ICONEXCLAMATION = 0x30u;
inline constexpr uint32_t MB_ICONINFORMATION = 0x40u;
inline constexpr uint32_t MB_ICONMASK = 0xF0u;

struct MessageBoxRequest {
    Window* owner = nullptr;        // null: no owner window
    Dialog* ownerDialog = nullptr;  // set when a dialog owns the box
    std::string text;
    std::string caption;
    uint32_t flags = MB_OK;
};

// The buttons a box of these flags offers, in order (e.g. {IDYES, IDNO}).
int buttonsOf(uint32_t flags, int32_t* buttons /* room for 3 */);
// The answer when nobody is there to press a button: the cancelling button of the box
// (IDCANCEL where it exists, IDNO for Yes/No, IDOK for OK, IDABORT for Abort/Retry/Ignore).
int32_t unattendedAnswer(uint32_t flags);

// Shows the box through the owner's backend (the default backend without owner). An
// answer that is not a button of the box counts as the unattended answer.
int32_t messageBox(Window* owner, const std::string& text, const std::string& caption, uint32_t flags);
int32_t messageBox(Dialog& owner, const std::string& text, const std::string& caption, uint32_t flags);

}  // namespace vellum::ui
