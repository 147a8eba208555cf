// Texts of any bytes through export and import, over libvellum-pdf's C ABI: the input is
// cut into a few texts, made labels and notes on the page of a small PDF, exported as
// annotations (an update after the document's bytes) and imported again. Whatever the
// bytes, every annotation comes back as its private record said, which holds only while
// every string of the update is written exactly, and nothing leaks.
#include <vellum-pdf/pdf.h>
#include <vellum/annotation.h>
#include <vellum/host.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

void fail(const char* what, const char* why = "")
{
    std::fprintf(stderr, "pdf export fuzz check failed: %s %s\n", what, why);
    std::abort();
}

// One letter-size page, its cross-references counted as they are written.
std::string onePagePdf()
{
    std::string pdf = "%PDF-1.4\n";
    std::vector<size_t> offsets;
    for (const char* object : {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                               "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << >> >>"}) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(offsets.size()) + " 0 obj\n" + object + "\nendobj\n";
    }
    const size_t xref = pdf.size();
    pdf += "xref\n0 4\n0000000000 65535 f \n";
    for (const size_t offset : offsets) {
        char line[24];
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        pdf += line;
    }
    return pdf + "trailer\n<< /Size 4 /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
}

struct Files {
    std::string folder = "/tmp/vellum-fuzz-pdf-export-" + std::to_string(getpid());
    std::string document = folder + "/doc.pdf", output = folder + "/out.pdf";
    Files()
    {
        mkdir(folder.c_str(), 0700);
        setenv("VELLUM_SYSTEM_DIR", folder.c_str(), 1);
        const std::string pdf = onePagePdf();
        const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(document.c_str(), "wb"), std::fclose);
        if (!file || std::fwrite(pdf.data(), 1, pdf.size(), file.get()) != pdf.size())
            fail("the document cannot be written");
    }
};

// The texts of the input, cut at its NUL bytes (a text cannot hold one), at most eight.
std::vector<std::string> textsOf(const uint8_t* data, size_t size)
{
    std::vector<std::string> texts(1);
    for (size_t i = 0; i < size && texts.size() <= 8; ++i)
        if (data[i] == 0)
            texts.emplace_back();
        else
            texts.back().push_back(static_cast<char>(data[i]));
    if (texts.size() > 8)
        texts.pop_back();
    return texts;
}

std::string containerOf(const std::vector<std::string>& texts, int& made)
{
    constexpr int32_t key = 5;
    const std::unique_ptr<VellumWindow, void (*)(VellumWindow*)> window(vellum_window_create(1, 1, 0), vellum_window_destroy);
    InitAnnotation(key, window.get(), 0, nullptr, 0, "");
    made = 0;
    int32_t y = 10;
    for (size_t i = 0; i < texts.size(); ++i, y += 60) {
        // The library refuses some texts (a carriage return alone, 0x1A): those are left out.
        const int32_t id = i % 2 ? CreateNotes(key, texts[i].c_str(), 300, y, 200, 40, 0xFFFF, 0xFFFF, 0, "Courier New", 12)
                                 : CreateLabel(key, texts[i].c_str(), 10, y, 200, 40, 0, 0, 0xFFFFFF, "Arial", 12);
        made += id >= 0 ? 1 : 0;
    }
    char* saved = nullptr;
    StreamSaveAnnotation(key, 0, &saved);
    const std::string container = saved ? saved : "";
    vellum_free(saved);
    DestroyAnnotation(key);
    return container;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const Files files;
    if (size > 4096)
        return 0;
    int made = 0;
    const std::string container = containerOf(textsOf(data, size), made);
    if (made == 0 || container.empty())
        return 0;
    const char* why = "";
    const int32_t written = vellum_pdf_export(files.document.c_str(), container.c_str(), files.output.c_str(), nullptr);
    if (written != made) {
        vellum_pdf_last_error(&why);
        fail("the export wrote another number of annotations", why);
    }
    char* text = nullptr;
    VellumPdfImportReport report{};
    const int32_t n = vellum_pdf_import(files.output.c_str(), nullptr, &text, &report);
    const std::unique_ptr<char, void (*)(void*)> imported(text, vellum_free);
    if (n != made || report.restored != made) {
        vellum_pdf_last_error(&why);
        fail("an annotation did not come back from its private record", why);
    }
    if (!imported || container != imported.get())
        fail("the container did not come back byte for byte");
    if (vellum_live_objects() != 0)
        fail("platform objects left");
    return 0;
}
