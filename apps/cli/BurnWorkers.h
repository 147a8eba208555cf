#pragma once
// Runs jobs 0..count-1 in worker processes: `work(job)` runs in a child (true when the
// job succeeded, its own messages written to standard error), `done(job, ok)` in this
// process as each job ends, in the order they end. A worker that dies fails the jobs it had
// taken. Returns false when any job failed.
#include <cstddef>
#include <functional>

class BurnWorkers {
public:
    static bool run(size_t count, int workers, const std::function<bool(size_t)>& work,
                    const std::function<void(size_t, bool)>& done);
};
