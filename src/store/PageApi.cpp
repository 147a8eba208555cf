// Exported page operations and DeleteByIndex. Each is thin: make the layer current, call
// the store's C++ code, catch everything, return.
#include "frame/LayerCommands.h"
#include "frame/LayerRegistry.h"
#include "store/StoreErrors.h"
#include "store/AnnotationStore.h"
#include "store/ContainerFile.h"
#include "platform/kernel/WriterLock.h"
#include "store/LayerPages.h"
#include "store/PageOperations.h"

#include <vellum/annotation.h>

#include <cstring>
#include <optional>
#include <string>

using namespace vellum;

namespace {

constexpr size_t directoryLine = static_cast<size_t>(AnnotationStore::directoryLineLength);

// The file variants: under the container's lock, read, apply, write back only what
// changed (the new container, or no file when no page remains).
template <typename Operation>
int32_t onFile(int32_t key, const char* fileName, Operation&& operation)
{
    return storeCall(-1, [&]() -> int32_t {
        CurrentLayer layer{key};
        if (!layer || fileName == nullptr)
            return 0;
        const kernel::WriterLock lock(fileName);
        if (!lock.held())
            return StoreErrors::refuse(ContainerEdit::Refusal::Busy, fileName);
        const ContainerFile::Stored stored = ContainerFile::readStored(fileName);
        if (stored.status == ContainerFile::Stored::Status::Refused)
            return StoreErrors::refuse(ContainerEdit::Refusal::TooLarge, fileName);
        if (stored.status != ContainerFile::Stored::Status::Pages)
            return 0;
        const ContainerEdit edit = operation(std::string_view(stored.container));
        LayerPages::reportUnallocatedBlocks(edit.unallocatedBlocks);
        return ContainerFile::commit(fileName, edit);
    });
}

// The stream variants: the host's string is rewritten in place and never grows.
template <typename Operation>
int32_t onString(int32_t key, char* container, Operation&& operation)
{
    return storeCall(-1, [&]() -> int32_t {
        CurrentLayer layer{key};
        if (!layer || container == nullptr)
            return 0;
        const std::optional<size_t> measured = AnnotationStore::hostStringLength(container);
        if (!measured)
            return StoreErrors::refuse(ContainerEdit::Refusal::TooLarge, "the container string");
        const size_t length = *measured;
        ContainerEdit edit = operation(std::string_view(container, length));
        LayerPages::reportUnallocatedBlocks(edit.unallocatedBlocks);
        PageOperations::writeInPlace(edit, container, length + 1);
        StoreErrors::reportRefusal(edit, "the container string");
        return edit.result();
    });
}

// StreamCopyAnnotation and its bounded variant. Without a capacity the buffer is taken to
// have the room the host was asked to provide: its present length, the copied block, one
// directory line and the terminator. A new container longer than that (a destination
// written by another writer in a looser layout) is refused rather than written past it.
int32_t copyBetweenStrings(int32_t key, uint32_t sourcePage, const char* source, uint32_t destinationPage,
                           char* destination, std::optional<size_t> capacity)
{
    return storeCall(-1, [&]() -> int32_t {
        CurrentLayer layer{key};
        if (!layer || source == nullptr || destination == nullptr)
            return 0;
        const std::optional<size_t> sourceLength = AnnotationStore::hostStringLength(source);
        // A bounded buffer is never read past its capacity.
        const std::optional<size_t> destinationLength = capacity
            ? std::optional<size_t>(strnlen(destination, *capacity))
            : AnnotationStore::hostStringLength(destination);
        if (!sourceLength || !destinationLength)
            return StoreErrors::refuse(ContainerEdit::Refusal::TooLarge, sourceLength ? "the destination string" : "the source string");
        const size_t length = *destinationLength;
        if (capacity && length == *capacity)
            return -1; // no terminator inside the buffer
        if (static_cast<int64_t>(length) > AnnotationStore::maxContainerLength)
            return StoreErrors::refuse(ContainerEdit::Refusal::TooLarge, "the destination string");
        ContainerEdit edit = PageOperations::CopyPage(AnnotationStore::pageFromArgument(sourcePage),
                                                      std::string_view(source, *sourceLength),
                                                      AnnotationStore::pageFromArgument(destinationPage),
                                                      std::string_view(destination, length));
        LayerPages::reportUnallocatedBlocks(edit.unallocatedBlocks);
        const size_t room =
            capacity ? *capacity : length + static_cast<size_t>(edit.copiedBlockLength) + directoryLine + 1;
        PageOperations::writeInPlace(edit, destination, room);
        StoreErrors::reportRefusal(edit, "the destination string");
        return edit.result();
    });
}

} // namespace

extern "C" {

// Results: the new container's length; 0 for no container, a missing page to copy or a
// container without pages; -1 when nothing was changed because the call was refused
// (page 99 that would become 100, a 101st page, a damaged container, a string buffer
// too small) or the file could not be rewritten or deleted. Removing the only page of a
// file deletes it, as saving an empty layer on that page does.

VELLUM_API int32_t RemoveAnnotation(int32_t key, uint32_t page, const char* fileName)
{
    return onFile(key, fileName, [&](std::string_view container) {
        return PageOperations::RemovePage(AnnotationStore::pageFromArgument(page), container);
    });
}

VELLUM_API int32_t StreamRemoveAnnotation(int32_t key, uint32_t page, char* container)
{
    return onString(key, container, [&](std::string_view text) {
        return PageOperations::RemovePage(AnnotationStore::pageFromArgument(page), text);
    });
}

VELLUM_API int32_t InsertAnnotation(int32_t key, uint32_t page, const char* fileName)
{
    return onFile(key, fileName, [&](std::string_view container) {
        return PageOperations::InsertPage(AnnotationStore::pageFromArgument(page), container);
    });
}

VELLUM_API int32_t StreamInsertAnnotation(int32_t key, uint32_t page, char* container)
{
    return onString(key, container, [&](std::string_view text) {
        return PageOperations::InsertPage(AnnotationStore::pageFromArgument(page), text);
    });
}

VELLUM_API int32_t ExchangeAnnotation(int32_t key, uint32_t firstPage, uint32_t secondPage, const char* fileName)
{
    return onFile(key, fileName, [&](std::string_view container) {
        return PageOperations::ExchangePages(AnnotationStore::pageFromArgument(firstPage),
                                             AnnotationStore::pageFromArgument(secondPage), container);
    });
}

VELLUM_API int32_t StreamExchangeAnnotation(int32_t key, uint32_t firstPage, uint32_t secondPage, char* container)
{
    return onString(key, container, [&](std::string_view text) {
        return PageOperations::ExchangePages(AnnotationStore::pageFromArgument(firstPage),
                                             AnnotationStore::pageFromArgument(secondPage), text);
    });
}

// The same name twice is refused with 0 before the layer is looked at (names are compared
// exactly; two names of one file copy within it, which is sound since both are read
// before anything is written).
VELLUM_API int32_t CopyAnnotation(int32_t key, uint32_t sourcePage, const char* sourceFileName,
                                  uint32_t destinationPage, const char* destinationFileName)
{
    if (sourceFileName && destinationFileName && std::strcmp(sourceFileName, destinationFileName) == 0) {
        kernel::clearLastError();
        kernel::setLastError(kernel::ErrorCode::Argument,
                             std::string(sourceFileName) + ": the source and the destination are the same file");
        return 0;
    }
    return onFile(key, destinationFileName, [&](std::string_view destination) {
        const ContainerFile::Stored source = ContainerFile::readStored(sourceFileName);
        if (source.status == ContainerFile::Stored::Status::Refused)
            return ContainerEdit::refused(ContainerEdit::Refusal::TooLarge);
        if (source.status != ContainerFile::Stored::Status::Pages)
            return ContainerEdit{};
        return PageOperations::CopyPage(AnnotationStore::pageFromArgument(sourcePage), source.container,
                                        AnnotationStore::pageFromArgument(destinationPage), destination);
    });
}

VELLUM_API int32_t StreamCopyAnnotation(int32_t key, uint32_t sourcePage, const char* source,
                                        uint32_t destinationPage, char* destination)
{
    return copyBetweenStrings(key, sourcePage, source, destinationPage, destination, std::nullopt);
}

VELLUM_API int32_t StreamCopyAnnotationBounded(int32_t key, uint32_t sourcePage, const char* source,
                                               uint32_t destinationPage, char* destination, uint32_t capacity)
{
    return copyBetweenStrings(key, sourcePage, source, destinationPage, destination, size_t{capacity});
}

VELLUM_API void DeleteByIndex(int32_t key, int32_t index)
{
    storeCall([&] {
        CurrentLayer layer{key};
        if (!layer)
            return;
        const int32_t position = layer->table.positionOfIndex(index);
        if (position < 0)
            return;
        layer->selectedSlot = position;
        DeleteSelected(*layer, layer->table.at(position).kind, true);
    });
}

} // extern "C"
