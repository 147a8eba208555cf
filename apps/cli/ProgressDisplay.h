#pragma once
// How far a burn has come, on standard error: a bar redrawn in place on a terminal (pages
// done, pages a second, time left), one plain line per page otherwise.
#include <chrono>
#include <cstddef>
#include <string>

class ProgressDisplay {
public:
    explicit ProgressDisplay(size_t totalPages);
    ~ProgressDisplay();
    ProgressDisplay(const ProgressDisplay&) = delete;
    ProgressDisplay& operator=(const ProgressDisplay&) = delete;

    void pageDone(const std::string& what);
    // Ends the bar's line before other text is written.
    void interrupt();

private:
    void drawBar(bool force);

    size_t total_;
    size_t done_ = 0;
    bool terminal_;
    bool barShown_ = false;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point lastDrawn_;
};
