#pragma once
// The lock the library's writers hold across reading, changing and replacing a container:
// flock on the folder of the file that the name's chain of links ends at. The tool holds it
// across its own reading, changing and writing, so that no other writer (another vellum,
// a viewer saving, a page operation) changes the container in between and has its change
// lost. While another writer holds it, the tool says so on standard error and waits; it
// gives up after a minute without writing anything. Where the folder cannot be opened or
// its file system offers no locks, the tool goes on unlocked, as the library does.
#include <string>

class ContainerLock {
public:
    explicit ContainerLock(const std::string& path); // throws CliFailure when it gives up
    ~ContainerLock();
    ContainerLock(const ContainerLock&) = delete;
    ContainerLock& operator=(const ContainerLock&) = delete;

private:
    int folder_ = -1;
};
