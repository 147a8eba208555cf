#pragma once
// What this process is writing and has not finished: the temporaries of files being
// replaced, the folder of a burn's page pieces and the burn's worker processes. When
// SIGINT, SIGTERM or SIGHUP ends the process, the workers are stopped and waited for and
// the temporaries and pieces removed before the signal ends it as it would have. The
// tables are fixed, so the handler allocates nothing; what does not fit stays to be
// removed by the next writer (ReplacedFile::removeStale).
#include <sys/types.h>

#include <string>

class PartialFiles {
public:
    // Installs the handlers (once; later calls do nothing).
    static void install();

    // A temporary being written; the slot for forget(), -1 when the table is full.
    static int remember(const std::string& path);
    static void forget(int slot);

    // The folder of a burn's pieces, named "<n>.tif" for n below `pieces`, removed with them.
    static void rememberPieces(const std::string& folder, size_t pieces);
    static void forgetPieces();

    static void rememberWorker(pid_t worker);
    static void forgetWorkers();

    // In a new worker process: what the parent remembered is the parent's to remove.
    static void forgetInherited();
};
