/*
 * Runs one page operation on an annotation container: remove, insert, exchange or copy. The words
 * are the file, the operation and its page numbers; the library does the work with the key of a
 * temporary layer, and its result is turned into a message or a CliFailure.
 */
#include "PagesCommand.h"

#include "Arguments.h"
#include "HeadlessLayer.h"
#include "LibraryFailure.h"

#include <cstdio>

int PagesCommand::run(const std::vector<std::string>& words)
{
    const Arguments args("pages", words, {}, {});
    // Two words must exist before p[0] and p[1] are read; each operation then checks its own exact
    // count before using more.
    args.expectPositional(2, 5);
    const std::vector<std::string>& p = args.positional();
    const std::string& file = p[0];
    const std::string& operation = p[1];
    HeadlessLayer layer;
    if (!layer.valid())
        throw CliFailure::about(file, "the library could not make a layer");
    int32_t result = 0;
    std::string done;
    if (operation == "remove" || operation == "insert") {
        args.expectPositional(3, 3);
        const uint32_t page = args.page(p[2]);
        result = operation == "remove" ? RemoveAnnotation(layer.key(), page, file.c_str())
                                       : InsertAnnotation(layer.key(), page, file.c_str());
        done = (operation == "remove" ? "page " + p[2] + " removed" : "page " + p[2] + " inserted");
    } else if (operation == "exchange") {
        args.expectPositional(4, 4);
        result = ExchangeAnnotation(layer.key(), args.page(p[2]), args.page(p[3]), file.c_str());
        done = "pages " + p[2] + " and " + p[3] + " exchanged";
    } else if (operation == "copy") {
        args.expectPositional(5, 5);
        // The words for copy run source page, target file, target page, so p[3] is a path and not
        // a number.
        result = CopyAnnotation(layer.key(), args.page(p[2]), file.c_str(), args.page(p[4]), p[3].c_str());
        done = "page " + p[2] + " copied to page " + p[4] + " of " + p[3];
    } else {
        args.wrong("unknown page operation \"" + operation + "\" (remove, insert, exchange or copy)");
    }
    // Zero is ambiguous: with an error set it is a failure, without one it means nothing was left
    // to write, or for copy that the source page does not exist.
    const bool failed = result < 0 || (result == 0 && vellum_last_error(nullptr) != VELLUM_ERROR_NONE);
    if (failed)
        throw libraryFailure(file, "the container could not be changed");
    if (result == 0 && operation == "copy")
        throw CliFailure::about(file, "holds no page " + p[2]);
    if (result == 0)
        std::printf("%s: %s; no page remains, the file is deleted\n", file.c_str(), done.c_str());
    else
        std::printf("%s: %s (%d characters)\n", file.c_str(), done.c_str(), result);
    return 0;
}
