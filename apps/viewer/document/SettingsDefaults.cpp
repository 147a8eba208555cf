/*
 * Composes a starter settings text and puts it into a folder that has no settings file yet. The
 * text is written to a temporary file in the same folder, flushed to disk and then given its final
 * name by a hard link, so a reader finds either no file or the complete one. A step that fails
 * makes the result false.
 */
#include "document/SettingsDefaults.h"

#include <glib.h>
#include <glib/gstdio.h>

#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr const char* kPenKinds[] = {"Rectangle", "Ellipse", "Line", "Pointer", "PolyLine", "FreeHand", "Polygon"};
// Red is the low byte: 255 is 0x0000FF, and 65535 is 0x00FFFF, red and green together.
constexpr int kRed = 255, kYellow = 65535;  // 0x00BBGGRR, as the file writes colours

// Closes the descriptor it holds.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Gives up the descriptor before closing, so the destructor does not close the same number
    // again. The result matters because a write error may show only here.
    bool close() { return ::close(std::exchange(fd_, -1)) == 0; }

private:
    int fd_;
};

}  // namespace

std::string SettingsDefaults::text() {
    std::string text =
        "; Written by vellum-viewer, since no settings file was here: defaults that show on a\r\n"
        "; black and white scan. The library reads this file; edit it as you like.\r\n";
    for (const char* kind : kPenKinds)
        text += std::string("[") + kind + "]\r\nPENWIDTH=3\r\nFORECOLOR=" + std::to_string(kRed) + "\r\n";
    text += "[Hilite]\r\nBACKCOLOR=" + std::to_string(kYellow) + "\r\n";
    // Notes and labels would take the rectangles' red for their frames: kept black.
    for (const char* kind : {"Notes", "Label"}) text += std::string("[") + kind + "]\r\nPENWIDTH=1\r\nFORECOLOR=0\r\nFONTPOINTS=12\r\n";
    return text;
}

bool SettingsDefaults::writeIfMissing(const std::string& folder) {
    if (folder.empty() || !g_path_is_absolute(folder.c_str())) return false;
    const std::string path = folder + "/wezo_txt.ini";
    if (g_file_test(path.c_str(), G_FILE_TEST_EXISTS)) return false;
    if (g_mkdir_with_parents(folder.c_str(), 0755) != 0) return false;
    // Written aside, then linked in under its name only if none has appeared meanwhile.
    std::string temporary = path + ".XXXXXX";
    // g_mkstemp fills in the X's in place, so from here on `temporary` holds the real name.
    Descriptor file(g_mkstemp(temporary.data()));
    if (file.get() < 0) return false;
    const std::string text = SettingsDefaults::text();
    const bool written = ::write(file.get(), text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
                         ::fsync(file.get()) == 0 && file.close();
    // link fails when the name is taken, where a rename would replace the other file.
    const bool linked = written && ::link(temporary.c_str(), path.c_str()) == 0;
    ::unlink(temporary.c_str());
    return linked;
}
