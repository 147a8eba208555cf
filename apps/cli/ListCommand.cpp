/*
 * Parses a container, gathers its annotations page by page and prints them as aligned text or,
 * with --json, as one JSON object. run hands the same list of pages to one of two formatters, and
 * each builds its whole listing in memory before anything goes to standard output. A record with a
 * negative index is one passed over: the text form shows only its tag, the JSON form leaves it
 * out. Damage is reported on standard error after the listing, so the part that could be read is
 * still shown.
 */
#include "ListCommand.h"

#include "Arguments.h"
#include "ByteText.h"
#include "CliFailure.h"
#include "ContainerListing.h"
#include "Json.h"
#include "PageNumbers.h"

#include <cstdio>
#include "TextStream.h"

namespace {

// Texts for a terminal: UTF-8, line feeds shown as \n.
std::string quoted(const std::string& bytes)
{
    std::string text = "\"";
    // Conversion comes first: in UTF-8 no byte of a multibyte character equals a quote, backslash
    // or line feed, so escaping byte by byte cannot split one.
    for (char c : ByteText::toUtf8(bytes)) {
        if (c == '\n')
            text += "\\n";
        else if (c == '"' || c == '\\')
            text.append(1, '\\').push_back(c);
        else
            text.push_back(c);
    }
    return text + "\"";
}

const char* textLabel(std::string_view kind)
{
    if (kind == "image")
        return "picture";
    if (kind == "stamp")
        return "stamp";
    return "text";
}

std::string plainListing(const std::string& file, const std::vector<ListedPage>& pages)
{
    TextStream out;
    out << file << ": " << pages.size() << (pages.size() == 1 ? " page\n" : " pages\n");
    for (const ListedPage& page : pages) {
        // Takes in the passed-over records too, so the number can exceed the count of indexed
        // lines below it.
        const size_t count = page.annotations.size();
        out << PageNumbers::name(page.page->number) << ": " << count << (count == 1 ? " annotation\n" : " annotations\n");
        for (const ListedAnnotation& a : page.annotations) {
            if (a.index < 0) {
                out << "   -  passed over: [" << ByteText::toUtf8(a.record->tag) << "]\n";
                continue;
            }
            const RecordFields& f = a.fields;
            // Pads the index to three columns: 7 gets two spaces more, 42 one, 120 none.
            out << "  " << (a.index < 10 ? "  " : a.index < 100 ? " " : "") << a.index << "  " << f.kind;
            for (size_t pad = f.kind.size(); pad < 10; ++pad)
                out << ' ';
            out << f.left << "," << f.top << " to " << f.right << "," << f.bottom;
            for (const auto& [name, value] : f.colors)
                out << "  " << name << " " << ContainerListing::webColor(value);
            // These four kinds show their text even when it is empty, as ""; another kind shows it
            // only when there is some.
            if (!f.text.empty() || f.kind == "label" || f.kind == "notes" || f.kind == "image" || f.kind == "stamp")
                out << "  " << textLabel(f.kind) << " " << quoted(f.text);
            out << "\n";
        }
    }
    return out.str();
}

std::string jsonListing(const std::string& file, const std::vector<ListedPage>& pages)
{
    TextStream out;
    out << "{\"container\": " << jsonString(file) << ", \"pages\": [";
    for (size_t p = 0; p < pages.size(); ++p) {
        out << (p ? ", " : "") << "\n  {\"page\": " << pages[p].page->number << ", \"annotations\": [";
        // Follows the first record written, not the first in the list: a skipped record at the
        // front would otherwise leave a leading comma.
        bool first = true;
        for (const ListedAnnotation& a : pages[p].annotations) {
            if (a.index < 0)
                continue;
            const RecordFields& f = a.fields;
            out << (first ? "" : ",") << "\n    {\"index\": " << a.index << ", \"kind\": " << jsonString(f.kind)
                << ", \"box\": [" << f.left << ", " << f.top << ", " << f.right << ", " << f.bottom << "]"
                << ", \"colors\": {";
            for (size_t c = 0; c < f.colors.size(); ++c)
                out << (c ? ", " : "") << jsonString(f.colors[c].first) << ": "
                    << jsonString(ContainerListing::webColor(f.colors[c].second));
            out << "}";
            if (!f.points.empty()) {
                out << ", \"points\": [";
                for (size_t i = 0; i < f.points.size(); ++i)
                    out << (i ? ", " : "") << "[" << f.points[i].first << ", " << f.points[i].second << "]";
                out << "]";
            }
            if (f.kind == "label" || f.kind == "notes" || f.kind == "image" || f.kind == "stamp")
                out << ", " << jsonString(textLabel(f.kind)) << ": " << jsonString(ByteText::toUtf8(f.text));
            out << "}";
            first = false;
        }
        out << "]}";
    }
    out << "]}\n";
    return out.str();
}

} // namespace

int ListCommand::run(const std::vector<std::string>& words)
{
    const Arguments args("list", words, {}, {"--json"});
    args.expectPositional(1, 1);
    const std::string& file = args.positional()[0];
    const ContainerText container = ContainerText::parse(ContainerText::readFile(file));
    // A container without pages ends here with nothing on standard output; the first parse
    // problem, if there is one, serves as the reason.
    if (container.pages.empty())
        throw CliFailure::about(file, container.problems.empty() ? "holds no page" : container.problems.front());
    const std::vector<ListedPage> pages = ContainerListing::of(container);
    const std::string listing = args.has("--json") ? jsonListing(file, pages) : plainListing(file, pages);
    std::fwrite(listing.data(), 1, listing.size(), stdout);
    if (!container.problems.empty()) {
        std::fprintf(stderr, "vellum: %s: damaged (%zu problems; vellum check %s says where)\n", file.c_str(),
                     container.problems.size(), file.c_str());
        // The status is a failure even though a listing was printed, so that a script can tell it
        // may be partial.
        return CliFailure::failed;
    }
    return 0;
}
