// Importing an arbitrary file as a PDF through libvellum-pdf's C ABI: whatever qpdf makes
// of it, the import ends with a sound container or a reason, and nothing leaks.
#include <vellum-pdf/pdf.h>
#include <vellum/host.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = "/tmp/vellum-fuzz-pdf-" + std::to_string(getpid()) + ".pdf";
    {
        const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
        if (!file)
            return 0;
        std::fwrite(data, 1, size, file.get());
    }
    char* text = nullptr;
    VellumPdfImportReport report{};
    const int32_t n = vellum_pdf_import(path.c_str(), nullptr, &text, &report);
    const std::unique_ptr<char, void (*)(void*)> container(text, vellum_free);
    const char* why = nullptr;
    const int32_t error = vellum_pdf_last_error(&why);
    if ((n < 0) != (error != VELLUM_PDF_ERROR_NONE) || !why || (n < 0 && container) || (n > 0 && !container)
        || (n >= 0 && n != report.imported)) {
        std::fprintf(stderr, "pdf import fuzz check failed: result %d, error %d (%s)\n", n, error, why ? why : "");
        std::abort();
    }
    if (vellum_live_objects() != 0) {
        std::fprintf(stderr, "pdf import fuzz check failed: platform objects left\n");
        std::abort();
    }
    return 0;
}
