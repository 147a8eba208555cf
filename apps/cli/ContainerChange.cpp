/*
 * Guards the read, change and write of one container by a lock that is taken before the read and
 * kept as a member until the object goes. Text is turned into memory form when read and back into
 * file form when written.
 */
#include "ContainerChange.h"

#include "CliFailure.h"
#include "ContainerText.h"
#include "RegularFile.h"
#include "ReplacedFile.h"

namespace {

constexpr size_t headerLength = 22;

} // namespace

ContainerChange::ContainerChange(const std::string& path) : path_(path), lock_(path)
{
    const std::optional<std::string> bytes = RegularFile::readIfPresent(path, RegularFile::containerLimit);
    if (!bytes)
        return;
    if (bytes->size() < headerLength)
        throw CliFailure::about(path, std::to_string(bytes->size()) + " bytes, shorter than a container's header");
    std::string text = ContainerText::fromFileBytes(*bytes);
    // The library takes containers as C strings: a NUL would cut off what follows it.
    if (text.empty() || text.find('\0') != std::string::npos)
        throw CliFailure::about(path, "holds no container (vellum check says more)");
    container_ = std::move(text);
}

namespace {

void writeContainer(const std::string& path, std::string_view container)
{
    ReplacedFile file(path);
    file.write(ContainerText::toFileBytes(container));
    file.commit();
}

} // namespace

void ContainerChange::replace(std::string_view container) const { writeContainer(path_, container); }

void ContainerChange::replaceWhole(const std::string& path, std::string_view container)
{
    // A named object, so the lock lasts to the end of the function. A ContainerChange alive on the
    // same folder would make this wait in vain: flock treats the two descriptors as separate
    // holders.
    const ContainerLock lock(path);
    writeContainer(path, container);
}
