/*
 * Draws one PDF page in a child process and brings its pixels back through a memory file. The
 * constructor sizes that file, hands its descriptor to the child and spawns the program with the
 * page's numbers as arguments. drawingMain() is the child's half: it reads those arguments in the
 * same order, bounds its own address space, maps the file and draws into it. finish() waits for
 * the child, turns its exit status and standard error into a reason, or copies the pixels out. The
 * program path and the allowance are process-wide and are read when a render is constructed, so
 * they have to be set before it.
 */
#include "PdfPageRender.h"

#include "PageNumbers.h"
#include "PopplerLibrary.h"
#include "Translation.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Empty until setProgram() is called; the constructor then records an error instead of spawning.
std::string& program() {
    static std::string path;
    return path;
}

uint64_t& allowance() {
    static uint64_t bytes = PdfPageRender::kDefaultWorkingMemory;
    return bytes;
}

// Descriptor numbers both processes agree on, just past standard input, output and error (0 to 2).
// The constructor places the files there in the child, and drawingMain() and readPassword() use
// the numbers directly.
constexpr int kPixelsDescriptor = 3;
constexpr int kPasswordDescriptor = 4;
// The drawing process's exit status when the page needs more than its allowance.
constexpr int kOutOfMemory = 3;

// Widened to 64 bits before multiplying: 40000 x 30000 pixels come to 4800000000 bytes, which 32
// bits cannot hold.
uint64_t pixelBytes(int32_t width, int32_t height) { return uint64_t(width) * uint64_t(height) * 4; }

// The address space the drawing process already has (its program and libraries).
uint64_t addressSpaceInUse() {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    unsigned long long pages = 0;
    if (statm) {
        // The first number in statm is the process's whole virtual size in pages: 25600 pages of
        // 4096 bytes make 104857600 bytes.
        if (std::fscanf(statm, "%llu", &pages) != 1) pages = 0;
        std::fclose(statm);
    }
    return pages * static_cast<uint64_t>(::sysconf(_SC_PAGESIZE));
}

// A memory file holding the password, read from its start; -1 (errno set) when it could not be made.
int passwordFile(const std::string& password) {
    const int file = ::memfd_create("vellum-pdf-password", MFD_CLOEXEC);
    if (file < 0) return -1;
    size_t written = 0;
    while (written < password.size()) {
        // pwrite() leaves the file's offset at 0, and a short write goes on from the bytes already
        // written.
        const ssize_t n = ::pwrite(file, password.data() + written, password.size() - written, static_cast<off_t>(written));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // close() may change errno, so the cause is saved around it. A write of 0 bytes sets
            // no errno and is reported as EIO.
            const int saved = n < 0 ? errno : EIO;
            ::close(file);
            errno = saved;
            return -1;
        }
        written += static_cast<size_t>(n);
    }
    return file;
}

// The password the drawing process was handed, or nullopt when it was given none.
std::optional<std::string> readPassword() {
    std::string password;
    char chunk[256];
    for (off_t at = 0;;) {
        // Reads at its own offset until a read returns 0: a password of 300 bytes comes as 256,
        // then 44, then the end. An empty file gives an empty password, not nullopt.
        const ssize_t n = ::pread(kPasswordDescriptor, chunk, sizeof chunk, at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) return password;
        password.append(chunk, static_cast<size_t>(n));
        at += n;
    }
}

// Standard error is piped to the parent, where finish() quotes the message. Status 2 keeps such a
// failure apart from kOutOfMemory.
int fail(const char* message) {
    std::fprintf(stderr, "%s", message);
    return 2;
}

}  // namespace

// A memory file holding the page's pixels, shared with the drawing process.
class PdfPageRender::SharedPixels {
public:
    explicit SharedPixels(uint64_t bytes) : file_(::memfd_create("vellum-pdf-page", MFD_CLOEXEC)) {
        // The file needs its full length before it is mapped: touching a mapped page past the end
        // of a file raises SIGBUS.
        sized_ = file_ >= 0 && ::ftruncate(file_, static_cast<off_t>(bytes)) == 0;
    }
    ~SharedPixels() {
        if (file_ >= 0) ::close(file_);
    }
    SharedPixels(const SharedPixels&) = delete;
    SharedPixels& operator=(const SharedPixels&) = delete;
    // -1 when the memory could not be had.
    int fd() const { return sized_ ? file_ : -1; }

private:
    // Kept apart from sized_, so that the destructor also closes a file that was made but could
    // not be given its length.
    int file_;
    bool sized_ = false;
};

void PdfPageRender::setProgram(std::string path) { program() = std::move(path); }
void PdfPageRender::setWorkingMemory(uint64_t bytes) { allowance() = bytes; }
uint64_t PdfPageRender::workingMemory() { return allowance(); }

// A failed start leaves process_ null and the reason in startError_, which finish() hands to the
// caller.
PdfPageRender::PdfPageRender(const std::string& uri, int index, int32_t width, int32_t height, double dpi,
                             const std::string* password)
    : index_(index), width_(width), height_(height), dpi_(dpi), pixels_(std::make_unique<SharedPixels>(pixelBytes(width, height))) {
    if (pixels_->fd() < 0) {
        startError_ = Translation::format(_("page %d does not fit into memory"), PageNumbers::shown(index));
        return;
    }
    const std::unique_ptr<GSubprocessLauncher, ObjectUnref> launcher(
        g_subprocess_launcher_new(GSubprocessFlags(G_SUBPROCESS_FLAGS_STDOUT_SILENCE | G_SUBPROCESS_FLAGS_STDERR_PIPE)));
    // The launcher owns and closes the descriptors it takes, so it gets a duplicate; pixels_ keeps
    // its own for finish() to read from.
    const int shared = ::fcntl(pixels_->fd(), F_DUPFD_CLOEXEC, 0);
    if (shared >= 0) g_subprocess_launcher_take_fd(launcher.get(), shared, kPixelsDescriptor);
    if (password) {
        const int secret = passwordFile(*password);
        if (secret < 0) {
            startError_ = Translation::format(_("page %1$d cannot be drawn: %2$s"), PageNumbers::shown(index), std::strerror(errno));
            return;
        }
        // The launcher owns this descriptor from here on, so the returns below need not close it.
        g_subprocess_launcher_take_fd(launcher.get(), secret, kPasswordDescriptor);
    }
    if (program().empty()) {
        startError_ = Translation::format(_("page %d cannot be drawn: no drawing program is set"), PageNumbers::shown(index));
        return;
    }
    // The strings are named because the spawn call takes bare pointers to them. Their order is the
    // one drawingMain() expects from argv[3] to argv[8]; the first page at 1275 x 1650 pixels
    // starts with 0, 1275, 1650.
    const std::string arguments[] = {std::to_string(index), std::to_string(width), std::to_string(height),
                                     std::to_string(dpi), std::to_string(allowance()), password ? "1" : "0"};
    g_autoptr(GError) failure = nullptr;
    process_.reset(g_subprocess_launcher_spawn(launcher.get(), &failure, program().c_str(), kChildArgument, uri.c_str(),
                                               arguments[0].c_str(), arguments[1].c_str(), arguments[2].c_str(),
                                               arguments[3].c_str(), arguments[4].c_str(), arguments[5].c_str(), nullptr));
    if (!process_)
        startError_ = Translation::format(_("page %1$d cannot be drawn: %2$s"), PageNumbers::shown(index),
                                          failure ? failure->message : _("the drawing process did not start"));
}

// Killing and then waiting ends the child before the object goes; after finish() the process has
// already ended and both calls return at once.
PdfPageRender::~PdfPageRender() {
    if (!process_) return;
    g_subprocess_force_exit(process_.get());
    g_subprocess_wait(process_.get(), nullptr, nullptr);
}

// Returns without waiting for the end. The flag is what lets finish() tell this kill from a
// process that died of a signal by itself.
void PdfPageRender::cancel() {
    if (!process_ || cancelled_) return;
    cancelled_ = true;
    g_subprocess_force_exit(process_.get());
}

std::optional<PageImage> PdfPageRender::finish(std::string& error) {
    if (!process_) {
        error = startError_;
        return std::nullopt;
    }
    g_autoptr(GBytes) told = nullptr;
    g_autoptr(GError) failure = nullptr;
    // Waits for the end and takes what the process said.
    g_subprocess_communicate(process_.get(), nullptr, nullptr, nullptr, &told, &failure);
    // The exit state below may be asked for only once a wait has seen the process end.
    g_subprocess_wait(process_.get(), nullptr, nullptr);
    size_t length = 0;
    const char* text = told ? static_cast<const char*>(g_bytes_get_data(told, &length)) : nullptr;
    const std::string message = text ? std::string(text, length) : std::string();
    // Comes before the exit state, since a cancelled process was killed by a signal and would be
    // reported as out of memory. A cancel just after the drawing ended still gives no page.
    if (cancelled_) {
        error = Translation::format(_("drawing page %d was cancelled"), PageNumbers::shown(index_));
        return std::nullopt;
    }
    const bool exited = g_subprocess_get_if_exited(process_.get());
    // Only a normal exit with a message and a status other than kOutOfMemory shows the child's own
    // words; a signal, kOutOfMemory or a silent failure gives the memory message. The default
    // allowance of 1073741824 bytes reads there as 1024 MB.
    if (!exited || g_subprocess_get_exit_status(process_.get()) != 0) {
        // A process killed by a signal ran out of memory as well (poppler aborts then).
        if (exited && g_subprocess_get_exit_status(process_.get()) != kOutOfMemory && !message.empty())
            error = Translation::format(_("page %1$d cannot be drawn: %2$s"), PageNumbers::shown(index_), message.c_str());
        else
            error = Translation::format(_("page %1$d cannot be drawn within the %2$llu MB a page may take besides its pixels"),
                                        PageNumbers::shown(index_), static_cast<unsigned long long>(allowance() >> 20));
        return std::nullopt;
    }
    PageImage image(width_, height_);
    if (image.empty()) {
        error = Translation::format(_("page %d does not fit into memory"), PageNumbers::shown(index_));
        return std::nullopt;
    }
    const size_t bytes = pixelBytes(width_, height_);
    size_t got = 0;
    auto* into = reinterpret_cast<char*>(image.data());
    while (got < bytes) {
        // A short read goes on at `got`; an end of file before all the pixel bytes have come
        // counts as EIO.
        const ssize_t n = ::pread(pixels_->fd(), into + got, bytes - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = Translation::format(_("page %1$d cannot be drawn: %2$s"), PageNumbers::shown(index_), std::strerror(n < 0 ? errno : EIO));
            return std::nullopt;
        }
        got += static_cast<size_t>(n);
    }
    // RGB24 leaves the unused top byte undefined: the page's pixels keep it 0.
    for (size_t i = 0; i < image.pixelCount(); ++i) image.data()[i] &= 0x00FFFFFF;
    image.setResolution(dpi_, dpi_);
    return image;
}

int PdfPageRender::drawingMain(int argc, char** argv) {
    // argv[1] is kChildArgument itself, so the seven values run from argv[2] to argv[8].
    if (argc != 9) return fail("usage: --draw-pdf-page <uri> <page> <width> <height> <dpi> <working memory> <password 0|1>");
    const int index = std::atoi(argv[3]);
    const long width = std::atol(argv[4]), height = std::atol(argv[5]);
    const double dpi = std::atof(argv[6]);
    const uint64_t working = std::strtoull(argv[7], nullptr, 10);
    // The size is checked before it is narrowed to 32 bits below. Writing !(dpi > 0) refuses a NaN
    // as well, which dpi <= 0 would let through.
    if (!PageImage::fits(width, height) || !(dpi > 0)) return fail("the page's size is refused");
    const uint64_t bytes = pixelBytes(static_cast<int32_t>(width), static_cast<int32_t>(height));
    // Loaded first, so that poppler's own libraries count with the program's.
    std::string unloaded;
    const PopplerLibrary* poppler = PopplerLibrary::get(unloaded);
    if (!poppler) return fail(unloaded.c_str());
    // Everything past the program, the page's pixels and the allowance is refused to poppler.
    const uint64_t bound = addressSpaceInUse() + bytes + working;
    // The mapping made next counts against this limit too, hence the pixel bytes in the sum: 1275
    // x 1650 pixels add 8415000. Setting the hard limit as well keeps an unprivileged process from
    // raising it again.
    const rlimit limit{bound, bound};
    ::setrlimit(RLIMIT_AS, &limit);
    // Shared, so that what is drawn reaches the memory file the parent reads; a private mapping
    // would keep it in this process.
    void* mapped = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, kPixelsDescriptor, 0);
    if (mapped == MAP_FAILED) return fail(std::strerror(errno));
    std::optional<std::string> password;
    if (std::strcmp(argv[8], "1") == 0 && !(password = readPassword())) return fail("the password cannot be read");
    char reason[512] = {};
    VellumPopplerDocument* opened = nullptr;
    poppler->open(argv[2], password ? password->c_str() : nullptr, &opened, reason, sizeof reason);
    // Takes ownership before the test: unique_ptr does not call its deleter on null, so a failed
    // open closes nothing.
    const std::unique_ptr<VellumPopplerDocument, decltype(poppler->close)> document(opened, poppler->close);
    if (!document) return fail(reason[0] ? reason : "the document cannot be read");
    const int32_t drawn = poppler->drawPage(document.get(), index, static_cast<unsigned char*>(mapped), static_cast<int32_t>(width),
                                            static_cast<int32_t>(height), dpi, reason, sizeof reason);
    // Returned without a message, as finish() words this case itself from the allowance.
    if (drawn == VELLUM_POPPLER_OUT_OF_MEMORY) return kOutOfMemory;
    if (drawn != VELLUM_POPPLER_OK) return fail(reason[0] ? reason : "the page cannot be drawn");
    // The mapping goes with the process.
    return 0;
}
