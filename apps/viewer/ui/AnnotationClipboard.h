#pragma once
// The desktop's clipboard for annotations: copied ones go there under the viewer's own
// type (their records, for pasting into this or another viewer's page) and, for other
// programs, as a PNG and an SVG picture of them. The picture is drawn when copying,
// while no call of the library is running, so that answering another program later
// never calls into the library from inside one of its dialogs.
#include "document/ClipboardRecords.h"

#include <gtk/gtk.h>

#include <functional>
#include <optional>
#include <string>

class AnnotationClipboard {
public:
    using Received = std::function<void(std::optional<ClipboardRecords> records, const std::string& reason)>;

    void offer(const ClipboardRecords& records, const std::string& stampLibrary);
    // Asks for the clipboard's annotations; `received` is called once with them, or with
    // nullopt and the reason.
    static void request(Received received);

private:
    static GtkClipboard* clipboard();
};
