/*
 * Turns the words of an export or import into one call of the PDF bridge and a printed summary.
 * Each command checks its arguments first, then builds the shared settings, which loads the
 * bridge, and calls the entry point for PDF or XFDF. A negative result becomes a CliFailure with
 * the bridge's own reason. On export the bridge is given the output path; on import it hands back
 * the container as text, which is written here only after the checks on it and on the output path.
 */
#include "PdfCommands.h"

#include "Arguments.h"
#include "CliFailure.h"
#include "ContainerChange.h"
#include "PageNumbers.h"
#include "PdfBridge.h"
#include "PdfPassword.h"

#include <vellum/host.h>

#include <cstdio>
#include <memory>
#include <sys/stat.h>

namespace {

// The options both directions share: author, resolution, password, stamp library.
struct PdfSettings {
    // Holds pointers into the three strings below, so the settings must stay in place, uncopied,
    // until the bridge call has returned.
    VellumPdfOptions options;
    std::string author, stamps, password;

    explicit PdfSettings(const Arguments& args)
    {
        // The defaults come first, since they would overwrite what the arguments set.
        PdfBridge::get().defaultOptions(&options);
        if (args.has("--author") && args.has("--no-author"))
            args.wrong("give --author or --no-author, not both");
        if (const auto name = args.value("--author")) {
            char* bytes = vellum_text_from_utf8(name->c_str());
            // The converted bytes are copied before they are freed, and c_str() is taken only
            // after the assignment, which may move the string's buffer. A null result gives an
            // empty name, still marked as given.
            author = bytes ? bytes : "";
            vellum_free(bytes);
            options.authorMode = VELLUM_PDF_AUTHOR_GIVEN;
            options.author = author.c_str();
        }
        if (args.has("--no-author"))
            options.authorMode = VELLUM_PDF_AUTHOR_NONE;
        if (const auto dpi = args.value("--dpi"))
            options.pdfResolution = static_cast<double>(args.number(*dpi, "--dpi", 18, 2400));
        stamps = args.value("--stamps").value_or("");
        options.stampLibrary = stamps.c_str();
        password = PdfPassword::of(args);
        // No password is passed as null, not as an empty string.
        options.password = password.empty() ? nullptr : password.c_str();
    }
};

[[noreturn]] void failed()
{
    const char* why = "";
    PdfBridge::get().lastError(&why);
    throw CliFailure(CliFailure::failed, why);
}

} // namespace

bool PdfCommands::wanted(const std::vector<std::string>& words)
{
    // Words after "--" are not options: for "-- --pdf" the answer is false, for "a.pdf --pdf
    // out.pdf" it is true.
    for (const std::string& word : words) {
        if (word == "--")
            return false;
        if (word == "--pdf" || word == "--xfdf")
            return true;
    }
    return false;
}

int PdfCommands::exportPdf(const std::vector<std::string>& words)
{
    const Arguments args("export", words, {"--pdf", "--xfdf", "-a", "--author", "--dpi", "--stamps", "--password"},
                         {"--flatten", "--no-author"});
    args.expectPositional(1, 1);
    // Equal answers mean that both or neither were given, and exactly one is needed.
    if (args.has("--pdf") == args.has("--xfdf"))
        args.wrong("give one of --pdf and --xfdf");
    const bool xfdf = args.has("--xfdf");
    if (xfdf && args.has("--flatten"))
        args.wrong("--flatten draws into a PDF's pages; XFDF has none");
    const std::string& document = args.positional()[0];
    const std::string output = args.required(xfdf ? "--xfdf" : "--pdf");
    // Without -a, the container for report.pdf is report.pdf.vlm.
    const std::string container = args.value("-a").value_or(document + ".vlm");
    PdfSettings settings(args);
    settings.options.flatten = args.has("--flatten") ? 1 : 0;
    const PdfBridge& bridge = PdfBridge::get();
    const int32_t written = xfdf ? bridge.exportXfdfFile(document.c_str(), container.c_str(), output.c_str(), &settings.options)
                                 : bridge.exportFile(document.c_str(), container.c_str(), output.c_str(), &settings.options);
    if (written < 0)
        failed();
    std::printf("%s: %d annotation%s %s\n", output.c_str(), written, written == 1 ? "" : "s",
                settings.options.flatten ? "drawn into the pages" : "written");
    return 0;
}

int PdfCommands::importPdf(const std::vector<std::string>& words)
{
    const Arguments args("import", words, {"--pdf", "--xfdf", "-o", "--document", "--dpi", "--password", "--stamps"}, {});
    args.expectPositional(0, 0);
    if (args.has("--pdf") == args.has("--xfdf"))
        args.wrong("give one of --pdf and --xfdf");
    const bool xfdf = args.has("--xfdf");
    if (!xfdf && args.has("--document"))
        args.wrong("--document places an XFDF file's annotations; a PDF is its own document");
    const std::string input = args.required(xfdf ? "--xfdf" : "--pdf");
    const std::string output = args.required("-o");
    const std::string document = args.value("--document").value_or("");
    PdfSettings settings(args);
    char* text = nullptr;
    VellumPdfImportReport report{};
    const PdfBridge& bridge = PdfBridge::get();
    const int32_t read = xfdf ? bridge.importXfdf(input.c_str(), document.c_str(), &settings.options, &text, &report)
                              : bridge.import(input.c_str(), &settings.options, &text, &report);
    if (read < 0)
        failed();
    // Takes over the bridge's text before anything below can throw, so that it is freed on each
    // way out.
    const std::unique_ptr<char, void (*)(void*)> container(text, vellum_free);
    std::printf("%s: %d annotation%s taken in (%d as Vellum wrote them, %d rebuilt from their standard keys)",
                input.c_str(), report.imported, report.imported == 1 ? "" : "s", report.restored, report.rebuilt);
    if (report.skipped)
        std::printf(", %d of other kinds left alone", report.skipped);
    if (report.unreadable)
        std::printf(", %d without usable geometry", report.unreadable);
    if (report.beyondPages)
        std::printf(", %d on pages past %s not kept", report.beyondPages, PageNumbers::name(99).c_str());
    if (report.overflow)
        std::printf(", %d past 300 on a page not kept", report.overflow);
    if (report.bounded)
        std::printf(", %d cut at 1048576 points", report.bounded);
    std::printf("\n");
    // The report is already printed here, so its counts are seen even when nothing was kept. An
    // existing output stays as it was.
    if (!container)
        throw CliFailure::about(input, "holds no annotation that a container could keep; " + output + " is not written");
    // Device and inode are compared rather than names, so a link or another spelling of the path
    // is caught as well. An output that does not exist yet makes stat fail and passes.
    struct stat in {}, out {};
    if (stat(input.c_str(), &in) == 0 && stat(output.c_str(), &out) == 0 && in.st_dev == out.st_dev && in.st_ino == out.st_ino)
        throw CliFailure::about(output, "is the file being read; it is never written over");
    ContainerChange::replaceWhole(output, container.get());
    return 0;
}
