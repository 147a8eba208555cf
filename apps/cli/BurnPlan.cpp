/*
 * Turns the options of a burn into one target for each picture: what to read, which pages, and
 * where and in what format to write. from() works through the pictures in turn, then has
 * refuseClashes() look at all targets together, so that a clash stops the run before any output is
 * written. checkOptions() applies the checks on depth, resolution and pages without opening a
 * picture.
 */
#include "BurnPlan.h"

#include "Arguments.h"
#include "CliFailure.h"
#include "PageNumbers.h"
#include "PdfPassword.h"
#include "ReplacedFile.h"

#include <climits>
#include <cstdlib>
#include <map>
#include <set>
#include <sys/stat.h>

// Needs a dot in the output's name; from() has by then refused names whose extension gives no
// format. Counting from 1, page index 2 of "out.png" goes to "out-3.png". A target with one page
// keeps the plain name, whichever page it is.
std::string BurnTarget::pageOutput(int page) const
{
    if (pages.size() == 1)
        return output;
    const size_t dot = output.rfind('.');
    return output.substr(0, dot) + "-" + std::to_string(PageNumbers::shown(page)) + output.substr(dot);
}

std::vector<int> BurnPlan::pageList(const Arguments& args, const std::string& text, int pageCount,
                                    const std::string& picture)
{
    // The set sorts the pages and drops repeats: counting from 1, "3,1-2,2" gives the indexes 0,
    // 1, 2.
    std::set<int> pages;
    size_t from = 0;
    // With <= an empty text or a trailing comma still yields an empty item, which pageIndex()
    // refuses as no number. With < both would pass unnoticed.
    while (from <= text.size()) {
        size_t comma = text.find(',', from);
        if (comma == std::string::npos)
            comma = text.size();
        const std::string item = text.substr(from, comma - from);
        // The search starts at the second character, so the minus of "-3" stays with its number
        // and is refused as out of range rather than read as a range.
        const size_t dash = item.find('-', 1);
        // Bounds the loop that fills the set, even when checkOptions() passes INT_MAX as the page
        // count, and keeps the indexes within int.
        constexpr int64_t furthest = 1 << 20;
        const int64_t first = args.pageIndex(item.substr(0, dash), "a page in -p", furthest);
        const int64_t last = dash == std::string::npos ? first : args.pageIndex(item.substr(dash + 1), "a page in -p", furthest);
        if (last < first)
            args.wrong("the pages " + item + " in -p run backwards");
        // Checking the last page is enough, since the first is not beyond it. For a picture of 5
        // pages, index 5 is the first one refused.
        if (last >= pageCount)
            throw CliFailure::about(picture, "has no " + PageNumbers::name(last) + " (it has " + std::to_string(pageCount)
                                                 + (pageCount == 1 ? " page, " + PageNumbers::name(0) + ")"
                                                                   : " pages, " + std::to_string(PageNumbers::shown(0)) + " to "
                                                                         + std::to_string(PageNumbers::shown(pageCount - 1)) + ")"));
        for (int64_t p = first; p <= last; ++p)
            pages.insert(static_cast<int>(p));
        from = comma + 1;
    }
    return {pages.begin(), pages.end()};
}

std::optional<std::string> BurnPlan::depthOf(const Arguments& args)
{
    // --colour is a short form of --depth colour, and giving both is allowed. An empty result
    // leaves the choice to the output format in from().
    std::optional<std::string> depth = args.value("--depth");
    if (depth && *depth != "keep" && *depth != "colour")
        args.wrong("--depth is keep or colour, not \"" + *depth + "\"");
    if (args.has("--colour")) {
        if (depth && *depth != "colour")
            args.wrong("--colour and --depth keep contradict each other");
        depth = "colour";
    }
    return depth;
}

std::optional<double> BurnPlan::pdfResolution(const Arguments& args)
{
    // The viewer's range; annotations keep to the pixels of the resolution they were made at.
    if (const auto dpi = args.value("--dpi"))
        return static_cast<double>(args.number(*dpi, "--dpi", 18, 2400));
    return std::nullopt;
}

void BurnPlan::checkOptions(const Arguments& args)
{
    // The results are dropped; these calls are made for the failures they throw.
    depthOf(args);
    pdfResolution(args);
    if (const auto pages = args.value("-p"))
        pageList(args, *pages, INT_MAX, "");
}

std::vector<BurnTarget> BurnPlan::from(const Arguments& args)
{
    const std::vector<std::string>& pictures = args.positional();
    if (pictures.empty())
        args.wrong("no picture to burn");
    const std::string out = args.required("-o");
    const auto container = args.value("-a");
    if (container && pictures.size() > 1)
        args.wrong("-a names the container of one picture; with several, each has its own PICTURE.vlm");
    struct stat info {};
    // stat follows links, so a link to a folder counts as one. A path that does not exist is taken
    // as a file name.
    const bool outIsFolder = ::stat(out.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    if (pictures.size() > 1 && !outIsFolder)
        args.wrong("with several pictures -o must name a folder that exists");

    const std::optional<std::string> depth = depthOf(args);
    std::vector<BurnTarget> targets;
    for (const std::string& picture : pictures) {
        BurnTarget target;
        target.picture = picture;
        // The suffix is added to the whole name: "scan.tif" has its annotations in "scan.tif.vlm".
        target.container = container ? *container : picture + ".vlm";
        // Tells a container that was asked for by name from one merely assumed beside the picture.
        target.containerRequired = container.has_value();
        if (outIsFolder) {
            const size_t slash = picture.rfind('/');
            target.output = out + "/" + (slash == std::string::npos ? picture : picture.substr(slash + 1));
        } else {
            target.output = out;
        }
        // The output's extension decides, not the picture's; in a folder the output keeps the
        // picture's own name.
        const std::optional<PictureFormat> format = PageWriter::formatOf(target.output);
        if (!format)
            args.wrong(target.output + ": the extension says no format vellum writes (.png, .jpg, .jpeg, .tif, .tiff)");
        target.format = *format;
        // When no depth is asked for, a TIFF keeps the depth of its page and the other formats are
        // made colour.
        target.colour = depth ? *depth == "colour" : target.format != PictureFormat::Tiff;
        target.password = PdfPassword::of(args);
        const int count = PagePicture::pageCount(picture, target.password);
        if (const auto pages = args.value("-p"))
            target.pages = pageList(args, *pages, count, picture);
        else
            for (int p = 0; p < count; ++p)
                target.pages.push_back(p);
        targets.push_back(std::move(target));
    }
    // Waits until all targets are known, because an output may clash with a picture later in the
    // list.
    refuseClashes(args, targets);
    return targets;
}

namespace {

// The file a name reaches: its links followed, its folder's path made canonical.
std::string identityOf(const std::string& path)
{
    const std::string target = ReplacedFile::resolve(path);
    char folder[PATH_MAX];
    // Only the folder is made canonical, because an output file may not exist yet. If even the
    // folder cannot be resolved, the path with its links followed has to do.
    if (!::realpath(ReplacedFile::folderOf(target).c_str(), folder))
        return target;
    return std::string(folder) + "/" + ReplacedFile::nameOf(target);
}

} // namespace

void BurnPlan::refuseClashes(const Arguments& args, const std::vector<BurnTarget>& targets)
{
    // All pictures are gathered before the first output is checked, so that the first target
    // cannot overwrite a picture read later.
    std::set<std::string> pictures;
    for (const BurnTarget& target : targets)
        pictures.insert(identityOf(target.picture));
    std::map<std::string, std::string> written; // the file, the picture written into it
    for (const BurnTarget& target : targets) {
        std::vector<std::string> outputs;
        // A TIFF holds all its pages in one file; in the other formats each page has a file that
        // may clash.
        if (target.format == PictureFormat::Tiff)
            outputs.push_back(target.output);
        else
            for (int page : target.pages)
                outputs.push_back(target.pageOutput(page));
        for (const std::string& output : outputs) {
            const std::string identity = identityOf(output);
            if (pictures.count(identity) != 0)
                args.wrong(output + " is a picture being burnt; vellum does not write over what it reads");
            // emplace keeps an entry that is already there, so entry->second is the picture that
            // claimed the file first. Burning "a/x.png" and "b/x.png" into one folder is caught
            // here, as both would become "x.png" in it.
            const auto [entry, fresh] = written.emplace(identity, target.picture);
            if (!fresh)
                args.wrong(output + " would be written from both " + entry->second + " and " + target.picture
                           + "; nothing was written");
        }
    }
}
