/*
 * Draws a page's stored annotations onto a bitmap through one layer that is reused for every burn.
 * Each container is read, checked and has its picture paths resolved once, then is kept by path,
 * so burning many pages does not read the file again.
 */
#include "PageBurner.h"

#include "CliFailure.h"
#include "ContainerText.h"
#include "PageLoading.h"
#include "PageNumbers.h"
#include "PictureRecords.h"

#include <vellum/host.h>

#include <cerrno>
#include <string>
#include <sys/stat.h>

PageBurner::PageBurner(const std::string& stampLibrary) : layer_(stampLibrary)
{
    if (!layer_.valid())
        throw CliFailure(CliFailure::failed, "the library could not make a layer");
}

const PageBurner::Container* PageBurner::container(const std::string& path, bool required)
{
    auto found = containers_.find(path);
    if (found == containers_.end()) {
        struct stat info {};
        std::optional<Container> read;
        // Only a file that does not exist and is not required is remembered as absent; in other
        // cases the read goes ahead, so that its failure is reported.
        if (::stat(path.c_str(), &info) == 0 || errno != ENOENT || required) {
            read.emplace();
            read->text = ContainerText::readFile(path);
            // An empty file passes as a container without annotations; text that yields no page
            // counts as damage. Throwing here keeps the entry out of the cache.
            if (!read->text.empty() && ContainerText::parse(read->text).pages.empty())
                throw CliFailure::about(path, "the container is damaged (vellum check " + path + " says where)");
            // Pictures from the container's folder, whatever folder the burn runs in.
            read->text = PictureRecords::resolved(read->text, path);
            read->expected = PageLoading::expectedCounts(read->text);
        }
        found = containers_.emplace(path, std::move(read)).first;
    }
    return found->second ? &*found->second : nullptr;
}

void PageBurner::burn(VellumBitmap* bitmap, int page, const std::string& path, bool required)
{
    constexpr int storedPages = 100;
    const Container* stored = container(path, required);
    // Pages count from 0, so 99 is the last that can have stored annotations; later ones keep
    // their bitmap untouched.
    if (!stored || page >= storedPages)
        return;
    PageLoading::load(layer_.key(), static_cast<uint32_t>(page), stored->text.c_str(), stored->expected, path);
    if (IsAnnotation(layer_.key()) <= 0)
        return;
    HardDrawAnnotation(layer_.key(), bitmap);
    // A page with annotations missing is never written as if it were burnt whole.
    if (vellum_last_error(nullptr) == VELLUM_ERROR_NO_MEMORY)
        throw CliFailure::about(path, "the annotations of " + PageNumbers::name(page) + " could not be burnt whole: out of memory");
}
