#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vellum {

namespace ui {
class Dialog;
class Window;
} // namespace ui

// Text files loaded into and saved from the text dialog's field. On disk lines end with
// CR LF; in memory with a line feed (the platform's text mode). Loading is bounded: a file
// larger than maxTextFileSize is refused, and a zero byte ends the text there (a file that
// is not text loads up to its first zero byte).
class TextFiles {
public:
    static constexpr size_t maxTextFileSize = size_t(1) << 20; // 1 MiB

    static std::optional<std::string> Read(const std::string& path);
    static bool Write(const std::string& path, std::string_view text);
    // Every CR LF of a text as a line feed (an edit field's line breaks as the text kinds
    // keep them).
    static std::string WithLineFeeds(std::string_view text);

    // The open and save choosers of the module-wide text file description: filters
    // "Text Files (*.TXT)", "ASCII Files (*.ASC)", "All Files (*.*)", default extension
    // "txt", paths of at most 259 characters; owned by the current layer's window (and by
    // the dialog that asks, which the chooser must stay above). `path` holds the initial
    // name and receives the chosen path, `title` its file name part. True when chosen.
    static bool OpenTextFileName(std::string& path, std::string& title, ui::Dialog* ownerDialog);
    static bool SaveTextFileName(std::string& path, std::string& title, ui::Dialog* ownerDialog);

    // The text description afresh, for a new layer's window (InitAnnotation's last step).
    static void PrepareTextFileDialog(ui::Window* owner);

    // The field `id` of `dialog` from the file / into the file; false when the file cannot
    // be opened, read (or is too large) or written. A failed load leaves the field alone.
    static bool LoadTextFile(ui::Dialog& dialog, int32_t id, const std::string& path);
    static bool SaveTextFile(ui::Dialog& dialog, int32_t id, const std::string& path);

    // A warning box captioned "Error" on the current layer's window (above `ownerDialog`
    // when one is given) whose text is `format` with its "%s" replaced by the path, or by
    // "UNTITLED" for an empty path.
    static void ShowError(std::string_view format, const std::string& path, ui::Dialog* ownerDialog);
};

} // namespace vellum
