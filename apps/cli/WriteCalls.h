#pragma once
// The system calls by which the tool writes files, in one place so that a test can make any
// one of them fail as the system would (an error, or a write that puts fewer bytes than
// asked). Counting and failing happen only when a test asks for them.
#include <cstdint>
#include <optional>
#include <sys/types.h>

namespace WriteCalls {

enum class Call { Create, Write, Sync, Rename };

struct Fault {
    std::optional<Call> call; // any call when empty
    int64_t occurrence = 1;   // the n-th counted call (1-based)
    int error = 5;            // EIO
    bool shortWrite = false;  // a write puts half of its bytes, without an error
};

int createAt(int folder, const char* name, mode_t mode); // O_CREAT | O_EXCL, write only
ssize_t write(int fd, const void* bytes, size_t size);
int sync(int fd);
int renameAt(int folder, const char* from, const char* to);

void injectForTesting(std::optional<Fault> fault);
// Calls counted since the last injectForTesting.
int64_t countForTesting();

} // namespace WriteCalls
