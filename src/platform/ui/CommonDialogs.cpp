/*
 * Runs the colour, font and file choosers around a backend and settles what the caller sees
 * afterwards. Colour and font choices are edited in place by the backend and rolled back from
 * saved values on a cancel. File choices are made on a copy, which is checked, completed with the
 * default extension and then committed.
 */
#include "platform/ui/CommonDialogs.h"

#include <array>

#include "platform/ui/Dialog.h"
#include "platform/ui/UiBackend.h"
#include "platform/ui/Window.h"

namespace vellum::ui {

namespace {
// The owner dialog wins when both owners are set.
UiBackend& backendFor(Window* owner, Dialog* ownerDialog) {
    if (ownerDialog) return ownerDialog->owner().backend();
    if (owner) return owner->backend();
    return defaultBackend();
}

// Splits at the last slash of either kind: "docs\old/a.txt" gives "a.txt", and a path ending in a
// separator gives "".
std::string fileNamePart(const std::string& path) {
    const size_t separator = path.find_last_of("/\\");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

bool chooseFile(FileChoice& choice, bool save) {
    BackendCall call;
    FileChoice working = choice;
    if (!backendFor(choice.owner, choice.ownerDialog).chooseFile(working, save) || working.fileName.empty()) return false;
    std::string name = fileNamePart(working.fileName);
    if (name.empty()) return false;  // a folder is not a file
    // The dot is sought in the name part alone, so "v1.2/plan" with extension "txt" becomes
    // "v1.2/plan.txt", while "plan." counts as having one. Both strings grow together to keep the
    // title in step with the path.
    if (!choice.defaultExtension.empty() && name.find('.') == std::string::npos) {
        working.fileName += "." + choice.defaultExtension;
        name += "." + choice.defaultExtension;
    }
    // A path that the caller's buffer cannot hold is refused rather than cut into another name.
    if (choice.maxPath == 0 || working.fileName.size() > choice.maxPath - 1) return false;
    // From here the path has at most maxPath - 1 bytes, 259 for the default 260, leaving room for
    // a terminator.
    const int filters = int(choice.filters.size());
    choice.fileName = std::move(working.fileName);
    choice.fileTitle = std::move(name);
    // With three filters an answer of 0 or 4 is dropped and the caller's index stays.
    choice.filterIndex = working.filterIndex >= 1 && working.filterIndex <= filters ? working.filterIndex : choice.filterIndex;
    return true;
}
}  // namespace

bool chooseColor(ColorChoice& choice) {
    BackendCall call;
    const gdi::ColorRef start = choice.color;
    // The slots are saved by value, because the backend writes through the caller's pointer.
    std::array<gdi::ColorRef, 16> customs{};
    if (choice.customColors) std::copy(choice.customColors, choice.customColors + 16, customs.begin());
    if (backendFor(choice.owner, choice.ownerDialog).chooseColor(choice)) {
        // Clears the top byte: 0xFF112233 becomes 0x00112233.
        choice.color &= 0x00FFFFFFu;
        return true;
    }
    choice.color = start;  // a cancelled choice changes nothing
    if (choice.customColors) std::copy(customs.begin(), customs.end(), choice.customColors);
    return false;
}

bool chooseFont(FontChoice& choice) {
    if (!choice.font) return false;
    BackendCall call;
    const gdi::LogFont start = *choice.font;
    const gdi::ColorRef startColor = choice.color;
    if (backendFor(choice.owner, choice.ownerDialog).chooseFont(choice)) {
        // A face name that fills the whole array loses its last byte, so later readers find a
        // terminator.
        choice.font->faceName[sizeof choice.font->faceName - 1] = '\0';
        return true;
    }
    *choice.font = start;
    choice.color = startColor;
    return false;
}

bool getOpenFileName(FileChoice& choice) { return chooseFile(choice, false); }

bool getSaveFileName(FileChoice& choice) { return chooseFile(choice, true); }

}  // namespace vellum::ui
