// Exported save and load functions. Each is thin: make the layer current, call the
// store's C++ code, catch everything, return.
#include "frame/LayerOperations.h"
#include "frame/LayerRegistry.h"
#include "store/StoreErrors.h"
#include "store/AnnotationStore.h"
#include "store/ContainerFile.h"
#include "platform/kernel/TextMode.h"
#include "platform/kernel/WriterLock.h"
#include "store/LayerPages.h"

#include <vellum/annotation.h>

#include <cstdlib>
#include <cstring>
#include <new>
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

// LoadPage, or, when memory runs out half way, no annotation at all and -1: a layer
// that shows only part of its page could be saved back over the whole page.
int32_t loadAllOrNothing(LayerState& layer, uint32_t page, std::string_view container, std::string_view where)
{
    try {
        return LayerPages::LoadPage(layer, AnnotationStore::pageFromArgument(page), container, where);
    } catch (const std::bad_alloc&) {
        ClearTable(layer);
        return StoreErrors::refuse(ContainerEdit::Refusal::OutOfMemory, "loading the page");
    }
}

} // namespace

extern "C" {

// A file that exists but cannot be read is not taken for an empty container (saving
// would then replace its pages by this one): the result is -1 and the file stays. The
// same for a file that holds something other than a container, or one too large to be
// one. Only a sound container whose only page this was is ever deleted; an empty file
// stays as it is. The container's lock is held from reading to replacing.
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
        const kernel::WriterLock lock(path);
        if (!lock.held())
            return StoreErrors::refuse(ContainerEdit::Refusal::Busy, path);
        const ContainerFile::Contents old = ContainerFile::read(path);
        if (old.status == ContainerFile::ReadStatus::Unreadable)
            return -1;
        if (old.status == ContainerFile::ReadStatus::TooLarge)
            return StoreErrors::refuse(ContainerEdit::Refusal::TooLarge, path);
        // Bytes on disk but nothing in memory: a file that begins with 0x1A or holds only
        // carriage returns, no container.
        if (old.bytesOnDisk > 0 && old.container.empty())
            return StoreErrors::refuse(ContainerEdit::Refusal::NotAContainer, path);
        const ContainerEdit edit = LayerPages::PutPage(*layer, AnnotationStore::pageFromArgument(page), old.container);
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
        const ContainerFile::Stored stored = ContainerFile::readStored(fileName);
        if (stored.status == ContainerFile::Stored::Status::Refused)
            return StoreErrors::refuse(ContainerEdit::Refusal::TooLarge, fileName);
        if (stored.status != ContainerFile::Stored::Status::Pages)
            return 0;
        return loadAllOrNothing(*layer, page, stored.container, fileName);
    });
}

// What the host receives in *container:
//  - a new container: a new string holding it;
//  - the page was not there and the layer is empty: a copy of the unchanged container;
//  - no page remains (the layer was empty and its page the only one), or there was no
//    container and nothing to save: null, result 0. A copy of the old container would
//    keep the removed page for the host to load again;
//  - the call is refused (-1): a new copy of the unchanged container, "" included (the
//    pointer stays null when it was null), so that a host that releases its old string
//    after every call still holds its container and never frees its own string twice;
//  - memory runs out for the string handed over: null, result -1.
// The host's own string is never changed or released. A string longer than any
// container is refused without being read whole.
VELLUM_API int32_t StreamSaveAnnotation(int32_t key, uint32_t page, char** container)
{
    return storeCall(-1, [&]() -> int32_t {
        CurrentLayer layer{key};
        if (!layer || container == nullptr)
            return 0;
        // Whatever fails from here on (memory included), the host never gets its own
        // string back as if it were a new one: null until a new string is handed over.
        const char* hosts = *container;
        *container = nullptr;
        const auto handOver = [&](std::string_view text, int32_t result) {
            *container = hostCopy(text);
            return *container ? result : -1;
        };
        std::string old;
        if (hosts) {
            const std::optional<size_t> length = AnnotationStore::hostStringLength(hosts);
            if (!length) // no copy of a string that long
                return StoreErrors::refuse(ContainerEdit::Refusal::TooLarge, "the container string");
            old.assign(hosts, *length);
        }
        ContainerEdit edit;
        try {
            edit = LayerPages::PutPage(*layer, AnnotationStore::pageFromArgument(page), old);
        } catch (const std::bad_alloc&) {
            edit = ContainerEdit::refused(ContainerEdit::Refusal::OutOfMemory);
        }
        switch (edit.outcome) {
        case Outcome::Rewritten: return handOver(edit.container, edit.result());
        case Outcome::Unchanged: return handOver(old, edit.result());
        case Outcome::Emptied:
        case Outcome::Nothing: *container = nullptr; return 0;
        case Outcome::Refused:
            StoreErrors::reportRefusal(edit, "the container string");
            if (hosts)
                handOver(old, -1);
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
        const std::optional<size_t> length = AnnotationStore::hostStringLength(container);
        if (!length)
            return StoreErrors::refuse(ContainerEdit::Refusal::TooLarge, "the container string");
        const std::string_view text(container, *length);
        if (text.size() < static_cast<size_t>(AnnotationStore::headerLength))
            return 0;
        return loadAllOrNothing(*layer, page, text, "the container string");
    });
}

// The file's bytes read as a file in text mode reads them: every CR dropped, the data
// ending at the first 0x1A byte.
VELLUM_API char* vellum_container_from_file_form(const char* bytes, size_t length)
{
    return storeCall<char*>(nullptr, [&]() -> char* {
        if (bytes == nullptr && length > 0) {
            kernel::setLastError(kernel::ErrorCode::Argument, "no bytes to convert");
            return nullptr;
        }
        if (length > static_cast<size_t>(AnnotationStore::maxContainerLength) * 2) {
            // Even at one CR per character, longer than any container.
            StoreErrors::refuse(ContainerEdit::Refusal::TooLarge, "the file's bytes");
            return nullptr;
        }
        const std::string memory = kernel::fromTextModeBytes(std::string_view(bytes ? bytes : "", length));
        if (static_cast<int64_t>(memory.size()) > AnnotationStore::maxContainerLength) {
            StoreErrors::refuse(ContainerEdit::Refusal::TooLarge, "the file's bytes");
            return nullptr;
        }
        char* copy = hostCopy(memory);
        if (!copy)
            kernel::setLastError(kernel::ErrorCode::NoMemory, "out of memory");
        return copy;
    });
}

} // extern "C"
