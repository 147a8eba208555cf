/*
 * Counts finished pages and reports them on standard error, as a bar on a terminal and as plain
 * lines elsewhere. pageDone must not be called more often than the total given, since the pages
 * left are an unsigned difference.
 */
#include "ProgressDisplay.h"

#include <cstdio>
#include <unistd.h>

ProgressDisplay::ProgressDisplay(size_t totalPages)
    : total_(totalPages), terminal_(::isatty(STDERR_FILENO) == 1), start_(std::chrono::steady_clock::now())
{
}

ProgressDisplay::~ProgressDisplay()
{
    if (terminal_ && barShown_) {
        drawBar(true);
        std::fputc('\n', stderr);
    }
}

void ProgressDisplay::pageDone(const std::string& what)
{
    ++done_;
    if (terminal_)
        drawBar(done_ == total_);
    else
        std::fprintf(stderr, "vellum: %zu/%zu %s\n", done_, total_, what.c_str());
}

void ProgressDisplay::interrupt()
{
    if (terminal_ && barShown_) {
        std::fputc('\n', stderr);
        // Makes the next drawBar skip the time limit and start a fresh bar at once.
        barShown_ = false;
    }
}

void ProgressDisplay::drawBar(bool force)
{
    const auto now = std::chrono::steady_clock::now();
    // At most ten redraws a second, unless forced for the last page or by the destructor.
    if (!force && barShown_ && now - lastDrawn_ < std::chrono::milliseconds(100))
        return;
    lastDrawn_ = now;
    const double seconds = std::chrono::duration<double>(now - start_).count();
    const double rate = seconds > 0 ? static_cast<double>(done_) / seconds : 0;
    const double left = rate > 0 ? static_cast<double>(total_ - done_) / rate : 0;
    constexpr int width = 30;
    // Rounds down: 45 of 100 pages fill 30 * 45 / 100 = 13 places. A total of zero shows a full
    // bar and avoids the division.
    const int filled = total_ ? static_cast<int>(width * done_ / total_) : width;
    char bar[width + 1];
    for (int i = 0; i < width; ++i)
        bar[i] = i < filled ? '#' : '.';
    bar[width] = '\0';
    const long leftSeconds = static_cast<long>(left + 0.5);
    std::fprintf(stderr, "\r[%s] %zu/%zu pages  %.1f pages/s  %ld:%02ld left ", bar, done_, total_, rate,
                 leftSeconds / 60, leftSeconds % 60);
    std::fflush(stderr);
    barShown_ = true;
}
