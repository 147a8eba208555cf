/*
 * Counts the live platform objects before and after a command and turns whatever the command
 * throws into a message and an exit status.
 */
#include "ReportedRun.h"

#include "CliFailure.h"

#include <vellum/host.h>

#include <cstdio>
#include <new>

int reportedRun(const std::function<int()>& command)
{
    const int32_t liveBefore = vellum_live_objects();
    try {
        const int status = command();
        // Only the difference counts, so objects alive beforehand are not blamed on the command. A
        // leak overrides even a status of success.
        if (const int32_t leaked = vellum_live_objects() - liveBefore; leaked != 0) {
            std::fprintf(stderr, "vellum: %d platform objects were not released\n", leaked);
            return CliFailure::failed;
        }
        return status;
    } catch (const CliFailure& failure) {
        std::fprintf(stderr, "vellum: %s\n", failure.what());
        return failure.exitStatus();
    } catch (const std::bad_alloc&) {
        std::fputs("vellum: out of memory\n", stderr);
        return CliFailure::failed;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "vellum: %s\n", failure.what());
        return CliFailure::failed;
    }
}
