/*
 * Turns annotation items into rows ready for display, in the order given, and cuts long texts for
 * both the list and the search.
 */
#include "ui/SidebarRows.h"

#include "Translation.h"

#include <glib.h>

std::vector<SidebarRows::Row> SidebarRows::rows(const std::vector<AnnotationSummary::Item>& items) {
    std::vector<Row> found;
    found.reserve(items.size());
    for (const AnnotationSummary::Item& item : items) found.push_back(row(item));
    return found;
}

// The search uses this test too, so a kind added here is listed by its text and also becomes
// searchable.
bool SidebarRows::showsText(uint32_t kindCode) { return kindCode == 10 || kindCode == 11 || kindCode == 12; }

SidebarRows::Row SidebarRows::row(const AnnotationSummary::Item& item) {
    Row row;
    row.index = item.index;
    row.kindCode = item.kindCode;
    row.kind = item.kind;
    // A note, label or stamp without text falls back to its size, so no row has an empty title.
    if (showsText(item.kindCode) && !item.text.empty())
        row.title = shortened(item.text, kTitleCharacters);
    else
        // TRANSLATORS: an annotation's size in the sidebar's list, width by height in
        // document pixels.
        row.title = Translation::format(_("%1$ld \xC3\x97 %2$ld"), item.width, item.height);
    row.position = Translation::format(_("at %1$ld, %2$ld"), item.x, item.y);
    row.name = AnnotationSummary::describe(item);
    return row;
}

std::string SidebarRows::shortened(const std::string& text, size_t characters) {
    // The character functions below need valid UTF-8; other text is returned whole.
    if (!g_utf8_validate(text.c_str(), static_cast<gssize>(text.size()), nullptr)) return text;
    if (static_cast<size_t>(g_utf8_strlen(text.c_str(), static_cast<gssize>(text.size()))) <= characters) return text;
    // One character is given up for the ellipsis: with a limit of 60, a text of 61 keeps 59 and
    // ends in "…".
    const char* end = g_utf8_offset_to_pointer(text.c_str(), static_cast<glong>(characters > 0 ? characters - 1 : 0));
    return std::string(text.c_str(), end) + "\xE2\x80\xA6";
}
