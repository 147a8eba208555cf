/*
 * Runs one page operation on an annotation container and prints the outcome. The operation word
 * picks the library call and the exact number of arguments; each branch leaves a result and a
 * phrase, and the shared code at the end tells failure, an emptied container and success apart.
 */
#include "PagesCommand.h"

#include "Arguments.h"
#include "HeadlessLayer.h"
#include "LibraryFailure.h"
#include "PageNumbers.h"

#include <cstdio>

int PagesCommand::run(const std::vector<std::string>& words)
{
    const Arguments args("pages", words, {}, {});
    // A loose bound that makes p[0] and p[1] readable; each operation then checks its exact count
    // before it reads further.
    args.expectPositional(2, 5);
    const std::vector<std::string>& p = args.positional();
    const std::string& file = p[0];
    const std::string& operation = p[1];
    // Declared outside the branches because the message for a copy without a source page needs it.
    uint32_t source = 0;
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
        done = PageNumbers::name(page) + (operation == "remove" ? " removed" : " inserted");
    } else if (operation == "exchange") {
        args.expectPositional(4, 4);
        const uint32_t first = args.page(p[2]), second = args.page(p[3]);
        result = ExchangeAnnotation(layer.key(), first, second, file.c_str());
        done = "pages " + std::to_string(PageNumbers::shown(static_cast<int>(first))) + " and "
               + std::to_string(PageNumbers::shown(static_cast<int>(second))) + " exchanged";
    } else if (operation == "copy") {
        args.expectPositional(5, 5);
        source = args.page(p[2]);
        const uint32_t destination = args.page(p[4]);
        result = CopyAnnotation(layer.key(), source, file.c_str(), destination, p[3].c_str());
        done = PageNumbers::name(source) + " copied to " + PageNumbers::name(destination) + " of " + p[3];
    } else {
        args.wrong("unknown page operation \"" + operation + "\" (remove, insert, exchange or copy)");
    }
    // Zero alone is ambiguous, so the library's last error decides whether it is a failure.
    const bool failed = result < 0 || (result == 0 && vellum_last_error(nullptr) != VELLUM_ERROR_NONE);
    if (failed)
        throw libraryFailure(file, "the container could not be changed");
    // For a copy, zero without an error means that the source page was not there; for the other
    // operations it means that the container is now empty.
    if (result == 0 && operation == "copy")
        throw CliFailure::about(file, "holds no " + PageNumbers::name(source));
    if (result == 0)
        std::printf("%s: %s; no page remains, the file is deleted\n", file.c_str(), done.c_str());
    else
        std::printf("%s: %s (%d characters)\n", file.c_str(), done.c_str(), result);
    return 0;
}
