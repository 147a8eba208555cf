/*
 * Hands out job numbers to forked children over one shared pipe and collects their results over
 * another. Whichever worker is free reads the next number, so no job is assigned in advance. The
 * parent polls both pipes at once, keeps the jobs sent but not yet reported in pending, and closes
 * the job pipe when all are sent, which ends the workers' loops. The end of the report pipe tells
 * it that the workers are gone; then it reaps them and fails what is left in pending.
 */
#include "BurnWorkers.h"

#include "PartialFiles.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <csignal>
#include <poll.h>
#include <sys/prctl.h>
#include <set>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Eight bytes, far below PIPE_BUF, so reports written by several workers to the one pipe never
// mix.
struct Report {
    uint32_t job;
    uint32_t ok;
};

// False at the end of the pipe as well as on an error; both end the worker's loop.
bool readWhole(int fd, void* data, size_t size)
{
    auto* bytes = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t got = ::read(fd, bytes, size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        bytes += got, size -= static_cast<size_t>(got);
    }
    return true;
}

// A child: takes job numbers from `jobs` until it is closed, reports each on `reports`.
[[noreturn]] void workerLoop(int jobs, int reports, const std::function<bool(size_t)>& work)
{
    uint32_t job = 0;
    // Jobs are written 4 bytes at a time, so one read of 4 bytes takes one whole job.
    while (readWhole(jobs, &job, sizeof job)) {
        bool ok = false;
        // An exception let out here would unwind into the caller's code inside the child, so it
        // counts as a failed job instead.
        try {
            ok = work(job);
        } catch (...) {
            ok = false;
        }
        const Report report{job, ok ? 1u : 0u};
        if (::write(reports, &report, sizeof report) != sizeof report)
            break;
    }
    // _exit does not flush the stdio buffers, so it is done by hand.
    std::fflush(stdout);
    std::fflush(stderr);
    ::_exit(0);
}

} // namespace

bool BurnWorkers::run(size_t count, int workers, const std::function<bool(size_t)>& work,
                      const std::function<void(size_t, bool)>& done)
{
    int jobPipe[2], reportPipe[2];
    if (::pipe2(jobPipe, O_CLOEXEC) != 0 || ::pipe2(reportPipe, O_CLOEXEC) != 0) {
        std::fprintf(stderr, "vellum: cannot start workers: %s\n", std::strerror(errno));
        return false;
    }
    // Text still buffered at the fork would be printed once more by each child.
    std::fflush(stdout);
    std::fflush(stderr);
    std::vector<pid_t> children;
    // Workers end with this process: stopped and waited for on SIGINT, SIGTERM and SIGHUP,
    // sent SIGTERM by the kernel when this process dies of anything else.
    PartialFiles::install();
    const pid_t parent = ::getpid();
    for (int i = 0; i < workers; ++i) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            PartialFiles::forgetInherited();
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (::getppid() != parent) // the parent died before the request took
                ::_exit(1);
            ::close(jobPipe[1]);
            ::close(reportPipe[0]);
            // The child has just closed its copy of the job pipe's write end; if it kept it, the
            // workers would never see the end of the jobs.
            workerLoop(jobPipe[0], reportPipe[1], work);
        }
        if (pid < 0) {
            std::fprintf(stderr, "vellum: cannot start a worker: %s\n", std::strerror(errno));
            break;
        }
        PartialFiles::rememberWorker(pid);
        children.push_back(pid);
    }
    ::close(jobPipe[0]);
    ::close(reportPipe[1]);
    ::fcntl(jobPipe[1], F_SETFL, O_NONBLOCK);

    bool allOk = !children.empty();
    std::set<size_t> pending;
    size_t nextJob = 0;
    std::vector<char> received;
    bool jobsOpen = true;
    // With no child at all nothing is sent, and the jobs are all failed at the end.
    if (children.empty()) {
        ::close(jobPipe[1]);
        jobsOpen = false;
    }
    for (;;) {
        // poll ignores a negative descriptor, so a closed job pipe no longer wakes the loop.
        pollfd fds[2] = {{reportPipe[0], POLLIN, 0}, {jobsOpen ? jobPipe[1] : -1, POLLOUT, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (jobsOpen && (fds[1].revents & (POLLOUT | POLLERR))) {
            while (nextJob < count) {
                const auto job = static_cast<uint32_t>(nextJob);
                // The pipe does not block: when it is full the write fails, the job stays unsent
                // and is tried again at the next POLLOUT.
                if (::write(jobPipe[1], &job, sizeof job) != sizeof job)
                    break;
                pending.insert(nextJob++);
            }
            if (nextJob == count || (fds[1].revents & POLLERR)) {
                ::close(jobPipe[1]);
                jobsOpen = false;
            }
        }
        if (fds[0].revents & (POLLIN | POLLHUP)) {
            char chunk[4096];
            const ssize_t got = ::read(reportPipe[0], chunk, sizeof chunk);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break; // every worker has ended
            received.insert(received.end(), chunk, chunk + got);
            // A read may end inside a report; the odd bytes stay in received for the next round.
            // Of 20 bytes, two reports are handled and 4 bytes kept.
            size_t used = 0;
            for (; received.size() - used >= sizeof(Report); used += sizeof(Report)) {
                Report report;
                std::memcpy(&report, received.data() + used, sizeof report);
                pending.erase(report.job);
                allOk = allOk && report.ok;
                done(report.job, report.ok != 0);
            }
            received.erase(received.begin(), received.begin() + static_cast<std::ptrdiff_t>(used));
        }
    }
    ::close(reportPipe[0]);
    if (jobsOpen)
        ::close(jobPipe[1]);
    for (pid_t child : children) {
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "vellum: a worker process ended unexpectedly\n");
            allOk = false;
        }
    }
    PartialFiles::forgetWorkers();
    // Jobs never sent, or taken by a worker that died.
    for (size_t job = nextJob; job < count; ++job)
        pending.insert(job);
    for (size_t job : pending) {
        allOk = false;
        done(job, false);
    }
    return allOk;
}
