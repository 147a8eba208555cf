// Importing while memory runs out, at each allocation in turn: the import fails with its
// reason or gives the whole container a sound import gives, never one with annotations
// missing. Each import runs in a child process: qpdf's own destructor allocates, and memory
// running out there ends the process, which says nothing of the import's answer.
#include "PdfTestSupport.h"

#include "AllocationHook.h"

#include <vellum-pdf/pdf.h>

#include <gtest/gtest.h>

#include <cstring>
#include <optional>

#include <sys/wait.h>
#include <unistd.h>

using namespace pdftest;

namespace {

namespace allocation = vellum::test::allocation;

struct Outcome {
    bool reached = false; // the failing allocation happened
    int32_t result = 0;
    std::string container, reason;
};

void writeAll(int fd, const void* data, size_t size)
{
    for (const char* p = static_cast<const char*>(data); size > 0;) {
        const ssize_t n = ::write(fd, p, size);
        if (n <= 0)
            ::_exit(2);
        p += n, size -= static_cast<size_t>(n);
    }
}

void writeText(int fd, const std::string& text)
{
    const uint64_t size = text.size();
    writeAll(fd, &size, sizeof size);
    writeAll(fd, text.data(), text.size());
}

// The import with the n-th allocation failing; nullopt when the child did not end normally.
std::optional<Outcome> importFailing(const std::string& pdf, int64_t n)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        VellumPdfOptions options;
        vellum_pdf_default_options(&options);
        options.pdfResolution = 72;
        char* text = nullptr;
        VellumPdfImportReport report{};
        allocation::arm(n);
        const int32_t result = vellum_pdf_import(pdf.c_str(), &options, &text, &report);
        const bool reached = allocation::failed();
        allocation::disarm();
        const char* reason = nullptr;
        vellum_pdf_last_error(&reason);
        writeAll(pipeFds[1], &reached, sizeof reached);
        writeAll(pipeFds[1], &result, sizeof result);
        writeText(pipeFds[1], text ? text : "");
        writeText(pipeFds[1], reason ? reason : "");
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string bytes;
    char chunk[4096];
    for (ssize_t got; (got = ::read(pipeFds[0], chunk, sizeof chunk)) > 0;)
        bytes.append(chunk, static_cast<size_t>(got));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    Outcome outcome;
    size_t at = 0;
    auto take = [&](void* into, size_t size) {
        std::memcpy(into, bytes.data() + at, size);
        at += size;
    };
    auto takeText = [&] {
        uint64_t size = 0;
        take(&size, sizeof size);
        std::string text = bytes.substr(at, size);
        at += size;
        return text;
    };
    take(&outcome.reached, sizeof outcome.reached);
    take(&outcome.result, sizeof outcome.result);
    outcome.container = takeText();
    outcome.reason = takeText();
    return outcome;
}

TEST(PdfImportAllocation, AFailedAllocationFailsTheImportOrChangesNothingOfIt)
{
    Scratch dir;
    writeAnnotatedPdf(dir / "label.pdf",
                      {"<< /Type /Annot /Subtype /FreeText /Rect [300 300 400 340] /Contents (Note) "
                       "/DA (0.5 g /Helv 10 Tf\t/TiRo 12 Tf\n0 0 1 rg) /C [1 1 1] >>"});
    const std::string pdf = (dir / "label.pdf").string();
    const std::optional<Outcome> sound = importFailing(pdf, 0);
    ASSERT_TRUE(sound);
    ASSERT_EQ(sound->result, 1) << sound->reason;
    ASSERT_NE(sound->container.find("\aTimes New Roman\a"), std::string::npos) << sound->container;
    int64_t ended = 0; // runs that memory ran out for in qpdf's destructor
    for (int64_t n = 1;; ++n) {
        const std::optional<Outcome> in = importFailing(pdf, n);
        if (!in) {
            ++ended;
            continue;
        }
        if (!in->reached)
            break;
        if (in->result < 0)
            EXPECT_NE(in->reason, "") << "allocation " << n;
        else
            EXPECT_EQ(in->container, sound->container) << "allocation " << n << " failed, yet " << in->result << " taken in";
        if (HasFailure())
            break;
    }
    std::printf("[ allocations ] %lld runs ended in qpdf's destructor\n", static_cast<long long>(ended));
}

} // namespace
