#pragma once
// One PDF page drawn in a process of its own: poppler cannot be interrupted, and a page of
// millions of operators or with a huge picture would hold the viewer for minutes and take
// gigabytes. The process draws into memory shared with the viewer, its address space
// bounded by the page's pixels and a working allowance; it can be stopped at any time.
// The drawing process is the program's own executable (the viewer's, the command-line
// tool's) started with kChildArgument.
#include "PageImage.h"

#include <gio/gio.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class PdfPageRender {
public:
    static constexpr const char* kChildArgument = "--draw-pdf-page";
    static constexpr uint64_t kDefaultWorkingMemory = uint64_t{1} << 30;

    // The program that draws: the viewer and the command-line tool set themselves; tests
    // name a built one.
    static void setProgram(std::string path);
    // What the drawing may take besides the page's pixels.
    static void setWorkingMemory(uint64_t bytes);
    static uint64_t workingMemory();

    // Starts drawing page `index` (0-based) of the document at `uri` at width x height
    // pixels (already within the page bound) and `dpi`; an encrypted document with its
    // password, which reaches the drawing process through a memory file rather than its
    // command line (shown to every user of the machine).
    PdfPageRender(const std::string& uri, int index, int32_t width, int32_t height, double dpi,
                  const std::string* password = nullptr);
    // A drawing still under way is stopped.
    ~PdfPageRender();
    PdfPageRender(const PdfPageRender&) = delete;
    PdfPageRender& operator=(const PdfPageRender&) = delete;

    // The drawing process, to wait on without blocking (g_subprocess_wait_async); null
    // when it could not be started.
    GSubprocess* process() const { return process_.get(); }
    int pageIndex() const { return index_; }
    // Stops the drawing; finish() then says it was cancelled.
    void cancel();
    bool cancelled() const { return cancelled_; }
    // Waits for the drawing to end: the page, or nullopt with the reason.
    std::optional<PageImage> finish(std::string& error);

    // The drawing process's side: argv as the program was started with kChildArgument.
    static int drawingMain(int argc, char** argv);

private:
    struct ObjectUnref {
        void operator()(gpointer object) const { g_object_unref(object); }
    };
    class SharedPixels;

    int index_;
    int32_t width_, height_;
    double dpi_;
    std::string startError_;
    std::unique_ptr<SharedPixels> pixels_;
    std::unique_ptr<GSubprocess, ObjectUnref> process_;
    bool cancelled_ = false;
};
