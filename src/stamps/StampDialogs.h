#pragma once

#include "stamps/StampEntry.h"

namespace vellum {

// ChooseStamp: the modal stamp dialog (template STAMP), owned by the current layer's
// window, for `entry`. The person chooses, creates, edits and deletes stamps of the
// library file (the layer's stamp library path); the dialog ends only by choosing one,
// and then `entry` holds the chosen stamp with its %T and %D fields expanded and the file
// has been written. False, with `entry` as it was, when no stamp was chosen: without a
// window, while another stamp dialog runs, or when the dialog was ended from outside.
bool ChooseStamp(StampEntry& entry);

// The text and image dialogs (templates TEXTSTAMP and IMAGESTAMP), opened only from the
// stamp dialog, owned by the layer's window; they create a record or edit record
// `editIndex` of the library in memory (StampLibrary).
void RunTextStampDialog();
void RunImageStampDialog();

// Refusals of the text and image dialogs: names over 49 characters, texts and paths over
// 99, and any of them holding a byte that the library file's lines or the stamp's record
// cannot keep (message boxes owned by the dialog).
namespace stampMessages {
inline constexpr const char* caption = "Rubber Stamp";
inline constexpr const char* nameTooLong = "A stamp name holds at most 49 characters.";
inline constexpr const char* textTooLong = "A stamp text holds at most 99 characters.";
inline constexpr const char* pathTooLong = "The path of an image stamp holds at most 99 characters.";
inline constexpr const char* libraryFull = "The stamp library holds at most 100 stamps.";
inline constexpr const char* unstorable =
    "A stamp name, text or path cannot hold a line break or a control character that separates its fields.";
} // namespace stampMessages

} // namespace vellum
