/*
 * Runs GTK's file chooser for an open or save request held in a VellumFileChoice and writes the
 * answer back into that record. addFilters() turns the caller's description and pattern pairs into
 * GTK filters, then a loop in run() keeps the chooser open until an accepted name passes the
 * checks or the person gives up. Whether a combined picture filter was put first has to travel
 * from addFilters() to activeFilterIndex(), since it shifts the positions by one. The path and the
 * filter index are written only on success, so a cancelled dialog leaves the record as it was.
 */
#include "FileChooserDialog.h"

#include "MessageBoxDialog.h"
#include "TextConversion.h"

#include <glib/gstdio.h>

#include <cstring>
#include <string>
#include <vector>

namespace vellum::gtk {

namespace {

// "*.txt" as "*.[tT][xX][tT]".
std::string caseless(const std::string& pattern) {
    std::string result;
    for (unsigned char c : pattern) {
        if (g_ascii_isalpha(c)) {
            result += '[';
            result += static_cast<char>(g_ascii_tolower(c));
            result += static_cast<char>(g_ascii_toupper(c));
            result += ']';
        } else {
            // Wildcards, dots and digits pass as they are, and so do the bytes of a multi-byte
            // UTF-8 character, none of which is an ASCII letter.
            result += static_cast<char>(c);
        }
    }
    return result;
}

// The whole pattern has to equal a listed one, in either case: "*.JPG" counts, "*.jp*" and "*.*"
// do not.
bool isPicturePattern(const std::string& pattern) {
    static const char* const kPictures[] = {"*.bmp", "*.jpg", "*.jpeg", "*.gif", "*.pcx",
                                            "*.png", "*.tif", "*.tiff", "*.pcd"};
    for (const char* picture : kPictures)
        if (g_ascii_strcasecmp(pattern.c_str(), picture) == 0) return true;
    return false;
}

// Cuts a list such as "*.jpg; *.jpeg;" into "*.jpg" and "*.jpeg"; the empty piece after the last
// semicolon is dropped.
std::vector<std::string> splitPatterns(const char* patterns) {
    std::vector<std::string> result;
    gchar** parts = g_strsplit(patterns, ";", -1);
    for (gchar** part = parts; *part; ++part) {
        // g_strstrip trims within the piece itself, and the string copies the result before
        // g_strfreev releases it.
        const std::string pattern = g_strstrip(*part);
        if (!pattern.empty()) result.push_back(pattern);
    }
    g_strfreev(parts);
    return result;
}

// The filter is returned with a floating reference, which the chooser it is added to takes over.
GtkFileFilter* newFilter(const std::string& name, const std::vector<std::string>& patterns) {
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, name.c_str());
    for (const std::string& pattern : patterns) gtk_file_filter_add_pattern(filter, caseless(pattern).c_str());
    return filter;
}

// A chooser offered one filter per picture type opens on all of them together: a person
// looking for a picture rarely knows its type, and the first type alone hides the rest.
// Returns whether the combined filter was put first.
bool addFilters(GtkFileChooser* chooser, const VellumFileChoice& choice) {
    if (!choice.filters) return false;
    std::vector<std::vector<std::string>> patterns;
    std::vector<std::string> names;
    // The array holds pairs: entry 2 * i is a description and 2 * i + 1 its patterns. A null in
    // either place ends the list, even if filterCount promises more.
    for (int32_t i = 0; i < choice.filterCount; ++i) {
        const char* description = choice.filters[2 * i];
        const char* list = choice.filters[2 * i + 1];
        if (!description || !list) break;
        names.push_back(toUtf8(description));
        patterns.push_back(splitPatterns(list));
    }
    std::vector<std::string> pictures;
    // A single filter gets no combined one, which would only repeat it, and one pattern such as
    // "*.*" anywhere in the lists is enough to rule it out.
    bool allPictures = patterns.size() > 1;
    for (const auto& list : patterns)
        for (const std::string& pattern : list) {
            allPictures = allPictures && isPicturePattern(pattern);
            pictures.push_back(pattern);
        }
    if (allPictures) {
        GtkFileFilter* filter = newFilter("All pictures", pictures);
        gtk_file_chooser_add_filter(chooser, filter);  // the chooser takes the filter
        gtk_file_chooser_set_filter(chooser, filter);
    }
    for (size_t i = 0; i < patterns.size(); ++i) {
        GtkFileFilter* filter = newFilter(names[i], patterns[i]);
        gtk_file_chooser_add_filter(chooser, filter);
        // filterIndex counts from 1, so 2 selects the filter at i == 1. With the combined filter
        // in front the caller's choice gives way to it.
        if (!allPictures && static_cast<int32_t>(i) + 1 == choice.filterIndex) gtk_file_chooser_set_filter(chooser, filter);
    }
    return allPictures;
}

// The caller's 1-based index; 0 for none of the caller's filters (the combined one).
int32_t activeFilterIndex(GtkFileChooser* chooser, bool combinedFirst) {
    GtkFileFilter* active = gtk_file_chooser_get_filter(chooser);
    GSList* filters = gtk_file_chooser_list_filters(chooser);
    const gint position = active ? g_slist_index(filters, active) : -1;
    g_slist_free(filters);
    // With the combined filter at position 0, the caller's first filter is at position 1, already
    // its 1-based index; without it, position 0 becomes 1. A position of -1 (nothing active) ends
    // as 0 either way.
    const gint own = combinedFirst ? position : position + 1;
    return own > 0 ? own : 0;
}

// The dot must be in the last component and not begin it: "/a.b/report" and "/home/.profile" have
// no extension, "/home/report.txt" has one. A trailing dot, as in "report.", counts as one too.
bool hasExtension(const std::string& path) {
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    return dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
}

}  // namespace

bool FileChooserDialog::run(GtkWindow* parent, VellumFileChoice& choice) {
    const bool save = choice.save != 0;
    std::string title = toUtf8(choice.title);
    if (title.empty()) title = save ? "Save As" : "Open";
    GtkWidget* dialog = gtk_file_chooser_dialog_new(title.c_str(), parent,
                                                    save ? GTK_FILE_CHOOSER_ACTION_SAVE : GTK_FILE_CHOOSER_ACTION_OPEN,
                                                    "_Cancel", GTK_RESPONSE_CANCEL, save ? "_Save" : "_Open",
                                                    GTK_RESPONSE_ACCEPT, nullptr);
    gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    gtk_file_chooser_set_local_only(chooser, TRUE);
    const bool combinedFirst = addFilters(chooser, choice);

    // Paths are the file system's bytes and pass unchanged; only texts are converted.
    // An initial name without its terminator inside the record is not offered (never cut).
    const bool terminated = std::memchr(choice.path, '\0', VELLUM_PATH_CAPACITY) != nullptr;
    const std::string initial = terminated ? std::string(choice.path) : std::string();
    // A starting name with wildcards, such as "*.txt", stands for a filter and not a file, so it
    // stays out of the name field.
    const bool pattern = initial.find_first_of("*?") != std::string::npos;
    // Set before the file name, so that the folder of a full initial path prevails over this one.
    if (choice.initialDir && *choice.initialDir) gtk_file_chooser_set_current_folder(chooser, choice.initialDir);
    if (!initial.empty() && !pattern) {
        if (initial.find('/') != std::string::npos) {
            gtk_file_chooser_set_filename(chooser, initial.c_str());
        } else if (save) {
            // The name field takes UTF-8 while the record holds the file system's bytes. GTK
            // allows a typed name only when saving, so a bare name is ignored when opening.
            gchar* name = g_filename_display_name(initial.c_str());
            gtk_file_chooser_set_current_name(chooser, name);
            g_free(name);
        }
    }

    bool chosen = false;
    // Each continue below shows the same chooser again for another answer. Cancelling or closing
    // it gives a different response, which ends the loop with chosen still false.
    while (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
        gchar* file = gtk_file_chooser_get_filename(chooser);
        if (!file) continue;
        std::string path = file;
        g_free(file);
        // Must come before the existence check: a typed "report" has to be looked up as
        // "report.txt".
        if (save && choice.defaultExtension && *choice.defaultExtension && !hasExtension(path))
            path += std::string(".") + choice.defaultExtension;
        if (save && (choice.flags & VELLUM_OFN_OVERWRITEPROMPT) && g_file_test(path.c_str(), G_FILE_TEST_EXISTS)) {
            gchar* display = g_filename_display_basename(path.c_str());
            // The message box takes its texts in the library's code page, so the UTF-8 question
            // and title are converted back.
            const std::string question = fromUtf8(std::string(display) + " already exists.\nDo you want to replace it?");
            g_free(display);
            if (MessageBoxDialog::run(GTK_WINDOW(dialog), question.c_str(), fromUtf8(title).c_str(),
                                      VELLUM_MB_YESNO | VELLUM_MB_ICONWARNING) != VELLUM_IDYES)
                continue;
        }
        // The terminator needs a byte too, so the longest path that fits has VELLUM_PATH_CAPACITY
        // - 1 bytes.
        if (path.size() >= VELLUM_PATH_CAPACITY) {
            MessageBoxDialog::run(GTK_WINDOW(dialog), "The path is too long.", fromUtf8(title).c_str(),
                                  VELLUM_MB_OK | VELLUM_MB_ICONERROR);
            continue;
        }
        std::memcpy(choice.path, path.c_str(), path.size() + 1);
        // Read while the dialog still exists, because the chooser is the dialog itself.
        choice.filterIndex = activeFilterIndex(chooser, combinedFirst);
        chosen = true;
        break;
    }
    gtk_widget_destroy(dialog);
    return chosen;
}

}  // namespace vellum::gtk
