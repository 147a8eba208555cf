/*
 * Moves text between files and a dialog's field, with the choosers and the error box that go with
 * it. A load passes through Read, which limits, cuts and converts the bytes before the field is
 * set; a save passes the field's text through Write, which settles the line breaks. Both choosers
 * start from one static description, which PrepareTextFileDialog replaces.
 */
#include "text/TextFiles.h"

#include "objects/LayerContext.h"
#include "objects/RecordText.h"
#include "platform/kernel/RegularFile.h"
#include "platform/kernel/TextMode.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MessageBox.h"

#include <cstdio>
#include <memory>

namespace vellum {

namespace {

ui::FileChoice freshTextFileDialog(ui::Window* owner)
{
    ui::FileChoice fresh;
    fresh.owner = owner;
    fresh.filters = {{"Text Files (*.TXT)", "*.txt"}, {"ASCII Files (*.ASC)", "*.asc"}, {"All Files (*.*)", "*.*"}};
    fresh.filterIndex = 1;
    fresh.defaultExtension = "txt";
    fresh.maxPath = 260;
    return fresh;
}

// The module-wide description of the text file choosers.
ui::FileChoice& textFileDialog()
{
    // Built without an owner on first use, so a chooser has its filters even if
    // PrepareTextFileDialog has not run.
    static ui::FileChoice choice = freshTextFileDialog(nullptr);
    return choice;
}

bool chooseTextFile(std::string& path, std::string& title, ui::Dialog* ownerDialog, bool save)
{
    // A copy, so that the name, flags and owners of this run do not carry over into the next one.
    ui::FileChoice choice = textFileDialog();
    choice.owner = currentLayer().window;
    choice.ownerDialog = ownerDialog;
    choice.fileName = path;
    choice.flags = save ? ui::OFN_OVERWRITEPROMPT : (ui::OFN_HIDEREADONLY | ui::OFN_CREATEPROMPT);
    const bool chosen = save ? ui::getSaveFileName(choice) : ui::getOpenFileName(choice);
    // A cancelled chooser leaves the caller's path and title as they were.
    if (chosen) {
        path = choice.fileName;
        title = choice.fileTitle;
    }
    return chosen;
}

} // namespace

void TextFiles::PrepareTextFileDialog(ui::Window* owner)
{
    textFileDialog() = freshTextFileDialog(owner);
}

std::optional<std::string> TextFiles::Read(const std::string& path)
{
    // Only a regular file, opened without blocking: a FIFO or a device chosen in the
    // chooser is refused as a file that cannot be read.
    kernel::RegularFileRead file = kernel::readRegularFile(path, maxTextFileSize);
    if (!file.read())
        return std::nullopt;
    std::string& bytes = file.bytes;
    const size_t zero = bytes.find('\0');
    // The cut comes before the line breaks are converted: the bytes "ab", zero, "cd" load as "ab".
    if (zero != std::string::npos)
        bytes.resize(zero);
    return kernel::fromTextModeBytes(bytes);
}

// The text is brought to plain line feeds first, so that a CR LF already in it does not gain a
// second CR when line feeds are expanded.
bool TextFiles::Write(const std::string& path, std::string_view text)
{
    // Line breaks as CR LF, whether the text has them as LF or already as CR LF.
    return kernel::writeBinaryFile(path, kernel::toTextModeBytes(WithLineFeeds(text)));
}

std::string TextFiles::WithLineFeeds(std::string_view text)
{
    return RecordText::WithLineFeeds(text);
}

bool TextFiles::OpenTextFileName(std::string& path, std::string& title, ui::Dialog* ownerDialog)
{
    return chooseTextFile(path, title, ownerDialog, false);
}

bool TextFiles::SaveTextFileName(std::string& path, std::string& title, ui::Dialog* ownerDialog)
{
    return chooseTextFile(path, title, ownerDialog, true);
}

bool TextFiles::LoadTextFile(ui::Dialog& dialog, int32_t id, const std::string& path)
{
    std::optional<std::string> text = Read(path);
    if (!text)
        return false;
    dialog.setItemText(id, *text);
    return true;
}

bool TextFiles::SaveTextFile(ui::Dialog& dialog, int32_t id, const std::string& path)
{
    return Write(path, dialog.itemText(id));
}

void TextFiles::ShowError(std::string_view format, const std::string& path, ui::Dialog* ownerDialog)
{
    std::string text(format);
    const size_t at = text.find("%s");
    // Only the first "%s" is replaced and the result is not scanned again, so percent signs within
    // a path are shown as they are.
    if (at != std::string::npos)
        text.replace(at, 2, path.empty() ? std::string("UNTITLED") : path);
    const uint32_t flags = ui::MB_OK | ui::MB_ICONWARNING;
    if (ownerDialog)
        ui::messageBox(*ownerDialog, text, "Error", flags);
    else
        ui::messageBox(currentLayer().window, text, "Error", flags);
}

} // namespace vellum
