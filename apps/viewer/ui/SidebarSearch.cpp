/*
 * Finds a query in the texts of annotations, ignoring case and accents. find() folds the query and
 * each text the same way and looks for one inside the other, so " CAFÉ " finds "my cafe": both are
 * reduced to "cafe".
 */
#include "ui/SidebarSearch.h"

#include "ui/SidebarRows.h"
#include "Translation.h"

#include <glib.h>

std::string SidebarSearch::folded(const std::string& text) {
    g_autofree gchar* decomposed = g_utf8_normalize(text.c_str(), static_cast<gssize>(text.size()), G_NORMALIZE_ALL);
    // Text that is not valid UTF-8 folds to "", which no query is found in.
    if (!decomposed) return "";
    std::string bare;
    bare.reserve(text.size());
    for (const gchar* cursor = decomposed; *cursor; cursor = g_utf8_next_char(cursor)) {
        const gunichar c = g_utf8_get_char(cursor);
        if (g_unichar_ismark(c)) continue;  // the accents, split off their letters above
        // g_unichar_to_utf8 may write up to six bytes and adds no terminator, hence the length
        // passed along.
        char bytes[6];
        bare.append(bytes, static_cast<size_t>(g_unichar_to_utf8(c, bytes)));
    }
    g_autofree gchar* caseless = g_utf8_casefold(bare.c_str(), static_cast<gssize>(bare.size()));
    return caseless ? caseless : "";
}

std::vector<SidebarSearch::Match> SidebarSearch::find(const std::vector<Page>& pages, const std::string& query) {
    std::vector<Match> matches;
    g_autofree gchar* trimmed = g_strstrip(g_strdup(query.c_str()));
    const std::string wanted = folded(trimmed ? trimmed : "");
    // An empty string is found in every text, so a blank query has to stop here.
    if (wanted.empty()) return matches;
    for (const Page& page : pages)
        for (size_t position = 0; position < page.items.size(); ++position) {
            const AnnotationSummary::Item& item = page.items[position];
            if (!SidebarRows::showsText(item.kindCode) || item.text.empty()) continue;
            if (folded(item.text).find(wanted) == std::string::npos) continue;
            // The position counts all of the page's items, also those skipped above, so that it
            // fits the layer's full list.
            matches.push_back(Match{page.index, position, item.index, item.kindCode, item.text});
        }
    return matches;
}

std::string SidebarSearch::label(const Match& match) {
    return Translation::format(_("Page %1$d: %2$s"), match.page + 1,
                               SidebarRows::shortened(match.text, SidebarRows::kTitleCharacters).c_str());
}
