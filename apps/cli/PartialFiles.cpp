/*
 * Keeps a record of unfinished files, the folder of pieces and worker processes, and clears them
 * away when SIGINT, SIGTERM or SIGHUP ends the process. Normal code fills and empties the tables
 * through atomics, and the signal handler reads the same tables. They have fixed sizes because a
 * handler must not allocate memory.
 */
#include "PartialFiles.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr size_t slots = 64;
constexpr size_t workerSlots = 256;

struct Path {
    std::atomic<bool> used{false};
    char text[PATH_MAX] = {};
};

std::array<Path, slots> temporaries;
Path pieceFolder;
std::atomic<size_t> pieceCount{0};
std::array<std::atomic<pid_t>, workerSlots> workers{};
bool installed = false;

// A path needs room for its closing zero, so one that fills the whole array is refused and the
// slot stays unused.
bool copyPath(Path& into, const std::string& path)
{
    if (path.size() >= sizeof into.text)
        return false;
    std::memcpy(into.text, path.c_str(), path.size() + 1);
    into.used.store(true);
    return true;
}

// "<folder>/<n>.tif" into `out` without allocating; false when it does not fit.
bool pieceName(char* out, size_t size, const char* folder, size_t n)
{
    const size_t length = std::strlen(folder);
    char digits[24];
    size_t count = 0;
    do {
        // Digits come out lowest first and are written back in reverse: 120 is held as "021" and
        // ends as "120.tif".
        digits[count++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    if (length + 1 + count + 4 + 1 > size)
        return false;
    std::memcpy(out, folder, length);
    size_t at = length;
    out[at++] = '/';
    while (count > 0)
        out[at++] = digits[--count];
    std::memcpy(out + at, ".tif", 5);
    return true;
}

// Workers are all told to stop before the first is waited for, so they end side by side. Files go
// only after that, when no remembered worker can still write one, and the folder goes last because
// rmdir needs it empty.
void removeEverything()
{
    for (std::atomic<pid_t>& worker : workers) {
        const pid_t pid = worker.load();
        if (pid > 0)
            ::kill(pid, SIGTERM);
    }
    for (std::atomic<pid_t>& worker : workers) {
        const pid_t pid = worker.exchange(0);
        if (pid > 0)
            while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
            }
    }
    for (Path& temporary : temporaries)
        if (temporary.used.exchange(false))
            ::unlink(temporary.text);
    if (pieceFolder.used.exchange(false)) {
        char name[PATH_MAX + 32];
        for (size_t n = 0; n < pieceCount.load(); ++n)
            if (pieceName(name, sizeof name, pieceFolder.text, n))
                ::unlink(name);
        ::rmdir(pieceFolder.text);
    }
}

void onSignal(int signal)
{
    const int saved = errno;
    removeEverything();
    errno = saved;
    // The handler was reset to the default when it ran (SA_RESETHAND): the signal now ends
    // the process as it would have without us.
    ::raise(signal);
}

} // namespace

void PartialFiles::install()
{
    if (installed)
        return;
    installed = true;
    struct sigaction action {};
    action.sa_handler = onSignal;
    // SA_NODEFER leaves the signal unblocked inside the handler, so the raise at its end takes
    // effect at once.
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction previous {};
        // A signal that the caller ignores (nohup) stays ignored.
        if (::sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN)
            continue;
        ::sigaction(signal, &action, nullptr);
    }
}

// Returns the slot to pass to forget(), or -1 when the slots are all taken or the path is too
// long; forget() ignores -1.
int PartialFiles::remember(const std::string& path)
{
    // The path is copied in before the slot counts as used: a handler that runs meanwhile
    // skips it.
    for (size_t slot = 0; slot < slots; ++slot)
        if (!temporaries[slot].used.load())
            return copyPath(temporaries[slot], path) ? static_cast<int>(slot) : -1;
    return -1;
}

void PartialFiles::forget(int slot)
{
    if (slot >= 0 && static_cast<size_t>(slot) < slots)
        temporaries[static_cast<size_t>(slot)].used.store(false);
}

void PartialFiles::rememberPieces(const std::string& folder, size_t pieces)
{
    // The count is stored before the folder is marked as used, so a handler that sees the folder
    // also sees its number of pieces.
    pieceCount.store(pieces);
    copyPath(pieceFolder, folder);
}

void PartialFiles::forgetPieces() { pieceFolder.used.store(false); }

void PartialFiles::rememberWorker(pid_t worker)
{
    for (std::atomic<pid_t>& slot : workers) {
        pid_t empty = 0;
        if (slot.compare_exchange_strong(empty, worker))
            return;
    }
}

void PartialFiles::forgetWorkers()
{
    for (std::atomic<pid_t>& slot : workers)
        slot.store(0);
}

// Clears the records without deleting or signalling anything. A forked child starts with a copy of
// its parent's tables, and its handler would otherwise act on the parent's files and workers.
void PartialFiles::forgetInherited()
{
    for (Path& temporary : temporaries)
        temporary.used.store(false);
    forgetPieces();
    forgetWorkers();
}
