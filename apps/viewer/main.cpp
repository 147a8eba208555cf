// vellum-viewer: a picture viewer that hosts the annotation library.
//
//   vellum-viewer [--stamps <stamp library>] [--pdf-dpi <dpi>] [--headless-fallback <png>] [picture]
//   vellum-viewer --version
//
// PDF pages are shown rasterised at --pdf-dpi (150 unless given).
//
// Without a display it says how to get one; with --headless-fallback it then writes the
// picture's first page with its annotations burnt in to <png> and prints that path.
#include "BuiltinStamps.h"
#include "export/HeadlessExport.h"
#include "PdfPageRender.h"
#include "PdfReader.h"
#include "Translation.h"
#include "document/ViewerSettings.h"
#include "ui/ViewerWindow.h"

#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace {

struct Options {
    std::string picture;
    std::string fallbackPng;
    std::string stampLibrary;
};

void usage(FILE* out) {
    std::fputs(_("usage: vellum-viewer [--stamps <stamp library>] [--pdf-dpi <dpi>] [--headless-fallback <png>] [picture]\n"
                 "       vellum-viewer --version\n"
                 "       vellum-viewer --help\n"),
               out);
}

// The folder of the person's settings file; none without a home or a settings folder.
std::optional<std::string> settingsFolder() {
    if (const char* system = std::getenv("VELLUM_SYSTEM_DIR"); system && *system) return system;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config) return std::string(config) + "/vellum";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.config/vellum";
    return std::nullopt;
}

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (!std::strcmp(argument, "--help") || !std::strcmp(argument, "-h")) {
            usage(stdout);
            std::fputs(_("\nPages are numbered from 1 (Page 1 is the first page, Go to Page takes its number), as the\n"
                         "command-line tool vellum numbers them.\n"),
                       stdout);
            std::exit(0);
        } else if (!std::strcmp(argument, "--version")) {
            std::printf("vellum-viewer %s\n", VELLUM_VERSION);
            std::exit(0);
        } else if (!std::strcmp(argument, "--headless-fallback") && i + 1 < argc) {
            options.fallbackPng = argv[++i];
        } else if (!std::strcmp(argument, "--pdf-dpi") && i + 1 < argc) {
            const double dpi = std::atof(argv[++i]);
            if (dpi < 18 || dpi > 2400) return false;
            PdfReader::setDocumentResolution(dpi);
        } else if (!std::strcmp(argument, "--stamps") && i + 1 < argc) {
            options.stampLibrary = argv[++i];
        } else if (argument[0] == '-' && argument[1] != '\0') {
            return false;
        } else if (options.picture.empty()) {
            options.picture = argument;
        } else {
            return false;
        }
    }
    if (options.stampLibrary.empty()) options.stampLibrary = ViewerSettings().stampLibrary();
    if (options.stampLibrary.empty()) {
        // The stamp library lives beside the settings file unless one is named. A person
        // without one starts from the built-in set; without a settings folder the library
        // is the current folder's, which is not the viewer's to fill.
        const std::optional<std::string> folder = settingsFolder();
        options.stampLibrary = folder.value_or(".") + "/stamps.txt";
        if (folder) BuiltinStamps::startLibrary(options.stampLibrary);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // A PDF page drawn aside for the viewer that started this process.
    if (argc > 1 && !std::strcmp(argv[1], PdfPageRender::kChildArgument)) return PdfPageRender::drawingMain(argc, argv);
    if (g_autofree gchar* self = g_file_read_link("/proc/self/exe", nullptr)) PdfPageRender::setProgram(self);
    Translation::begin();
    Options options;
    // GTK takes its own options (--display ...) first.
    const bool display = gtk_init_check(&argc, &argv);
    if (!parse(argc, argv, options)) {
        usage(stderr);
        return 2;
    }
    if (!display) {
        std::fputs(_("vellum-viewer: no display: run under xvfb-run, or set DISPLAY\n"), stderr);
        if (!options.fallbackPng.empty() && !options.picture.empty())
            return HeadlessExport::run(options.picture, options.fallbackPng, options.stampLibrary);
        return 1;
    }
    g_set_application_name(_("Vellum Viewer"));
    ViewerWindow window(options.stampLibrary);
    window.show();
    if (!options.picture.empty()) window.open(options.picture);
    gtk_main();
    return 0;
}
