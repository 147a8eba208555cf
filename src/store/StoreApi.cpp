// Exported save and load functions. Each is thin: make the layer current, call the
// store's C++ code, catch everything, return.
#include "frame/LayerOperations.h"
#include "frame/LayerRegistry.h"
#include "store/StoreErrors.h"
#include "store/AnnotationStore.h"
#include "store/ContainerFile.h"
#include "store/LayerPages.h"

#include <vellum/annotation.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

using namespace vellum;

namespace {

using Outcome = ContainerEdit::Outcome;

// A malloc'd terminated copy for the host, or null when there is no memory.
char* hostCopy(std::string_view text)
{
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy) {
        std::memcpy(copy, text.data(), text.size());
        copy[text.size()] = '\0';
    }
    return copy;
}

} // namespace

extern "C" {

// A file that exists but cannot be read is not taken for an empty container (saving
// would then replace its pages by this one): the result is -1 and the file stays.
VELLUM_API int32_t SaveAnnotation(int32_t key, uint32_t page, const char* fileName)
{
    return storeCall(-1, [&]() -> int32_t {
        CurrentLayer layer{key};
        if (!layer)
            return 0;
        if (fileName == nullptr || *fileName == '\0') {
            kernel::setLastError(kernel::ErrorCode::Argument, "no file name");
            return -1;
        }
        const std::string path = fileName;
        const ContainerFile::Contents old = ContainerFile::read(path);
        if (old.status == ContainerFile::ReadStatus::Unreadable)
            return -1;
        const ContainerEdit edit = LayerPages::PutPage(*layer, AnnotationStore::pageFromArgument(page), old.container);
        // An empty layer saved into an empty file leaves no file, as into a missing one.
        if (edit.outcome == Outcome::Nothing && old.status == ContainerFile::ReadStatus::Read)
            return ContainerFile::remove(path) ? 0 : -1;
        return ContainerFile::commit(path, edit);
    });
}

VELLUM_API int32_t LoadAnnotation(int32_t key, uint32_t page, const char* fileName)
{
    return storeCall(0, [&]() -> int32_t {
        CurrentLayer layer{key};
        if (!layer)
            return 0;
        ClearTable(*layer);
        const std::optional<std::string> container = ContainerFile::readStored(fileName);
        if (!container)
            return 0;
        return LayerPages::LoadPage(*layer, AnnotationStore::pageFromArgument(page), *container);
    });
}

// What the host receives in *container:
//  - a new container: a new string holding it;
//  - the page was not there and the layer is empty: a copy of the unchanged container;
//  - no page remains (the layer was empty and its page the only one), or there was no
//    container and nothing to save: null, result 0. A copy of the old container would
//    keep the removed page for the host to load again;
//  - the call is refused (-1): a copy of the unchanged container (the pointer stays as
//    it was when there was none), so that a host that releases its old string after every call still holds
//    its container.
// The host's own string is never changed or released.
VELLUM_API int32_t StreamSaveAnnotation(int32_t key, uint32_t page, char** container)
{
    return storeCall(-1, [&]() -> int32_t {
        CurrentLayer layer{key};
        if (!layer || container == nullptr)
            return 0;
        const std::string old = *container ? std::string(*container) : std::string();
        const ContainerEdit edit = LayerPages::PutPage(*layer, AnnotationStore::pageFromArgument(page), old);
        switch (edit.outcome) {
        case Outcome::Rewritten:
        case Outcome::Unchanged: {
            char* handed = hostCopy(edit.outcome == Outcome::Rewritten ? std::string_view(edit.container) : old);
            if (!handed)
                return -1;
            *container = handed;
            return edit.result();
        }
        case Outcome::Emptied:
        case Outcome::Nothing: *container = nullptr; return 0;
        case Outcome::Refused:
            StoreErrors::reportRefusal(edit, "the container string");
            if (!old.empty())
                if (char* copy = hostCopy(old))
                    *container = copy;
            return -1;
        }
        return -1;
    });
}

VELLUM_API int32_t StreamLoadAnnotation(int32_t key, uint32_t page, const char* container)
{
    return storeCall(0, [&]() -> int32_t {
        CurrentLayer layer{key};
        if (!layer)
            return 0;
        ClearTable(*layer);
        if (container == nullptr)
            return 0;
        const std::string_view text(container);
        if (text.size() < static_cast<size_t>(AnnotationStore::headerLength))
            return 0;
        return LayerPages::LoadPage(*layer, AnnotationStore::pageFromArgument(page), text);
    });
}

} // extern "C"
