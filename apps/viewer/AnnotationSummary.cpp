/*
 * Turns a page snapshot, text with one record a line as [TAG]payload, into a list of annotations
 * and that list into a sentence for a screen reader. items() parses and keeps the kinds as
 * untranslated names; describe() calls it and translates while it joins the sentence. Nothing is
 * kept between calls.
 */
#include "AnnotationSummary.h"

#include "Translation.h"

#include <vellum/host.h>

#include <cstdlib>
#include <memory>

namespace {

struct Kind {
    const char* tag;
    const char* name;
};

// N_() leaves the names in English, so Item::kind is the same in each locale until describe()
// passes it to _(). A record whose tag is not listed here yields no item.
constexpr Kind kKinds[] = {{"RECTANGLE", N_("rectangle")}, {"HILITE", N_("highlight")}, {"LINE", N_("line")},
                           {"POINTER", N_("pointer")},     {"ELLIPSE", N_("ellipse")},  {"POLYLINE", N_("polyline")},
                           {"FREEHAND", N_("freehand curve")}, {"POLYGON", N_("polygon")}, {"IMAGE", N_("image")},
                           {"LABEL", N_("label")},         {"NOTES", N_("note")},       {"STAMP", N_("stamp")}};

struct Utf8Deleter {
    void operator()(char* text) const { vellum_free(text); }
};

}  // namespace

std::vector<AnnotationSummary::Item> AnnotationSummary::items(const std::string& snapshot) {
    std::vector<Item> found;
    size_t position = 0;
    while ((position = snapshot.find('[', position)) != std::string::npos) {
        const size_t close = snapshot.find(']', position);
        const size_t end = snapshot.find('\n', position);
        // A bracket not closed on its own line ends the parsing; the items found so far are still
        // returned.
        if (close == std::string::npos || (end != std::string::npos && close > end)) break;
        const std::string tag = snapshot.substr(position + 1, close - position - 1);
        const std::string payload = snapshot.substr(close + 1, end == std::string::npos ? std::string::npos : end - close - 1);
        // Going on at the next line keeps a bracket inside a payload from being taken for another
        // record.
        position = end == std::string::npos ? snapshot.size() : end + 1;
        for (const Kind& kind : kKinds) {
            if (tag != kind.tag) continue;
            Item item;
            item.kind = kind.name;
            char* cursor = nullptr;
            // The second strtol starts where the first stopped and skips white space: "40 50"
            // gives x 40 and y 50. A payload without a leading number gives 0 for both.
            item.x = std::strtol(payload.c_str(), &cursor, 10);
            item.y = std::strtol(cursor, nullptr, 10);
            // Texts follow the byte 0x07; a note writes its line breaks as 0x01.
            const size_t bell = payload.find('\a');
            if (bell != std::string::npos) {
                // Without a second 0x07 the length comes out huge, and substr cuts it at the
                // payload's end.
                std::string text = payload.substr(bell + 1, payload.find('\a', bell + 1) - bell - 1);
                for (char& c : text)
                    if (c == '\x01' || c == '\r') c = ' ';
                std::unique_ptr<char, Utf8Deleter> utf8(vellum_text_to_utf8(text.c_str()));
                item.text = utf8 ? utf8.get() : "";
            }
            found.push_back(std::move(item));
        }
    }
    return found;
}

std::string AnnotationSummary::describe(const std::string& snapshot) {
    const std::vector<Item> all = items(snapshot);
    if (all.empty()) return _("No annotations");
    std::string text = Translation::format(ngettext("%zu annotation: ", "%zu annotations: ", all.size()), all.size());
    for (size_t i = 0; i < all.size(); ++i) {
        // TRANSLATORS: what a screen reader says of a page, "2 annotations: rectangle at
        // 600, 300; note at 40, 50: Call back": the separator of two annotations, each
        // kind with its place in document pixels, and the text that follows a kind's place.
        if (i > 0) text += _("; ");
        text += Translation::format(_("%1$s at %2$ld, %3$ld"), _(all[i].kind.c_str()), all[i].x, all[i].y);
        if (!all[i].text.empty()) text += Translation::format(_(": %s"), all[i].text.c_str());
    }
    return text;
}
