/*
 * Draws stored annotations into bitmaps. burn() gets the container's text from containerText,
 * which reads a path on first use and keeps the result, then loads the page into the layer and
 * draws it if the load gave more than 0.
 */
#include "PageBurner.h"

#include "CliFailure.h"
#include "ContainerText.h"

#include <cerrno>
#include <sys/stat.h>

PageBurner::PageBurner(const std::string& stampLibrary) : layer_(stampLibrary)
{
    if (!layer_.valid())
        throw CliFailure(CliFailure::failed, "the library could not make a layer");
}

const std::string* PageBurner::containerText(const std::string& path, bool required)
{
    auto found = containers_.find(path);
    if (found == containers_.end()) {
        struct stat info {};
        std::optional<std::string> text;
        // Only a path that does not exist and is not required counts as no file; other stat
        // failures go on to readFile.
        if (::stat(path.c_str(), &info) == 0 || errno != ENOENT || required) {
            text = ContainerText::readFile(path);
            if (!text->empty() && ContainerText::parse(*text).pages.empty())
                throw CliFailure::about(path, "the container is damaged (vellum check " + path + " says where)");
        }
        found = containers_.emplace(path, std::move(text)).first;
    }
    // Points into the map, whose entries stay put when others are added.
    return found->second ? &*found->second : nullptr;
}

void PageBurner::burn(VellumBitmap* bitmap, int page, const std::string& container, bool required)
{
    constexpr int storedPages = 100;
    const std::string* text = containerText(container, required);
    if (!text || page >= storedPages)
        return;
    if (StreamLoadAnnotation(layer_.key(), static_cast<uint32_t>(page), text->c_str()) > 0)
        HardDrawAnnotation(layer_.key(), bitmap);
}
