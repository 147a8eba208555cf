/*
 * Checks translated output from outside, by starting the real viewer as a child process and
 * comparing its exit status and its two output streams. The environment handed over replaces the
 * parent's, so locale and display are decided by each test alone. The last test calls the
 * formatting function directly, in this process.
 */
#include "Translation.h"

#include <gtest/gtest.h>

#include <vellum/host.h>

#include <glib.h>

#include <string>
#include <vector>

namespace {

struct ViewerRun {
    // Stays -1 when the viewer could not be started or did not exit normally, which no expected
    // status equals.
    int status = -1;
    std::string out, err;
};

// The viewer as a person starts it, in an environment of only the given variables
// (no display) and the build tree's catalogues.
ViewerRun runViewer(std::vector<std::string> environment, std::vector<std::string> arguments) {
    environment.push_back("VELLUM_LOCALEDIR=" VELLUM_LOCALE_BUILD_DIR);
    // Both arrays hold bare pointers into the strings of the two parameters, so those vectors must
    // not grow or change from here until the child has been started.
    std::vector<char*> envp, argv{const_cast<char*>(VELLUM_VIEWER)};
    for (std::string& variable : environment) envp.push_back(variable.data());
    for (std::string& argument : arguments) argv.push_back(argument.data());
    // The spawn call finds the end of each array by its null pointer.
    envp.push_back(nullptr);
    argv.push_back(nullptr);
    ViewerRun run;
    g_autofree gchar* out = nullptr;
    g_autofree gchar* err = nullptr;
    g_autoptr(GError) failure = nullptr;
    int wait = 0;
    // A true result means only that the child was started and waited for; a viewer that exits with
    // 1 still gets past this check. Without a search flag, the first argument has to be the path
    // of the program.
    if (!g_spawn_sync(nullptr, argv.data(), envp.data(), G_SPAWN_DEFAULT, nullptr, nullptr, &out, &err, &wait, &failure)) {
        ADD_FAILURE() << (failure ? failure->message : "the viewer could not be started");
        return run;
    }
    // The value is a wait status, not an exit code, so it is decoded first; a child ended by a
    // signal gives -1.
    run.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
    run.out = out ? out : "";
    run.err = err ? err : "";
    return run;
}

const std::string kEnglishUsage =
    "usage: vellum-viewer [--stamps <stamp library>] [--pdf-dpi <dpi>] [--headless-fallback <png>] [picture]\n"
    "       vellum-viewer --version\n"
    "       vellum-viewer --help\n"
    "\nPages are numbered from 1 (Page 1 is the first page, Go to Page takes its number), as the\n"
    "command-line tool vellum numbers them.\n";
const std::string kGermanUsage =
    "Aufruf: vellum-viewer [--stamps <Stempelbibliothek>] [--pdf-dpi <dpi>] [--headless-fallback <png>] [Bild]\n"
    "        vellum-viewer --version\n"
    "        vellum-viewer --help\n"
    "\nSeiten werden von 1 an gezählt (Seite 1 ist die erste Seite, Gehe zu Seite nimmt ihre Nummer), wie\n"
    "das Kommandozeilenwerkzeug vellum sie zählt.\n";

// LANGUAGE picks the catalogue in any locale but "C", whose texts are the program's own.
struct HelpCase {
    const char* locale;
    const char* language;
    // Points at one of the usage texts above instead of copying it, so those must outlive the
    // cases.
    const std::string* expected;
};

class TranslatedHelp : public testing::TestWithParam<HelpCase> {};

TEST_P(TranslatedHelp, UsageIsInTheChosenLanguage) {
    const HelpCase& c = GetParam();
    const ViewerRun run = runViewer({std::string("LC_ALL=") + c.locale, std::string("LANGUAGE=") + c.language}, {"--help"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, *c.expected);
    EXPECT_EQ(vellum_live_objects(), 0);
}

// LANGUAGE is a list in order of preference, and de_DE falls back to the plain de catalogue. The
// "C" case asks for German too and still expects English, which shows that the locale is looked at
// first. An empty LANGUAGE and "fr" also end in English.
INSTANTIATE_TEST_SUITE_P(Locales, TranslatedHelp,
                         testing::Values(HelpCase{"C.UTF-8", "de", &kGermanUsage}, HelpCase{"C.UTF-8", "de_DE:en", &kGermanUsage},
                                         HelpCase{"C", "de", &kEnglishUsage}, HelpCase{"C.UTF-8", "", &kEnglishUsage},
                                         HelpCase{"C.UTF-8", "fr", &kEnglishUsage}));

// Without a display the viewer says so in the person's language, in UTF-8.
TEST(Translation, MessagesWithoutADisplayAreTranslated) {
    // No DISPLAY is passed, so the viewer has to stop with status 1 even where the tests run on a
    // desktop.
    const ViewerRun german = runViewer({"LC_ALL=C.UTF-8", "LANGUAGE=de"}, {});
    EXPECT_EQ(german.status, 1);
    EXPECT_EQ(german.err, "vellum-viewer: keine Anzeige: unter xvfb-run starten oder DISPLAY setzen\n");
    const ViewerRun english = runViewer({"LC_ALL=C", "LANGUAGE=de"}, {});
    EXPECT_EQ(english.err, "vellum-viewer: no display: run under xvfb-run, or set DISPLAY\n");
    EXPECT_EQ(vellum_live_objects(), 0);
}

// A reason that a reader gives (a picture that is not there) reaches the person translated
// inside the translated message.
TEST(Translation, ReasonsOfTheReadersAreTranslated) {
    const std::string missing = "/nonexistent/vellum-translation-test.png";
    // The missing picture ends the run with status 1. The message is searched for within the error
    // output, so other lines may stand around it.
    const ViewerRun german = runViewer({"LC_ALL=C.UTF-8", "LANGUAGE=de"}, {"--headless-fallback", "/tmp/unused.png", missing});
    EXPECT_EQ(german.status, 1);
    EXPECT_NE(german.err.find("vellum-viewer: " + missing + ": die Datei existiert nicht\n"), std::string::npos) << german.err;
    const ViewerRun english = runViewer({"LC_ALL=C"}, {"--headless-fallback", "/tmp/unused.png", missing});
    EXPECT_NE(english.err.find("vellum-viewer: " + missing + ": no such file\n"), std::string::npos) << english.err;
    EXPECT_EQ(vellum_live_objects(), 0);
}

// Patterns number their placeholders so that a translation can put them in its own order.
TEST(Translation, FormatFillsNumberedPlaceholdersInAnyOrder) {
    EXPECT_EQ(Translation::format("Page %1$d of %2$d", 3, 7), "Page 3 of 7");
    EXPECT_EQ(Translation::format("%2$s, %1$s", "first", "second"), "second, first");
    // The result has to grow with its arguments: 5000 characters must come back uncut.
    EXPECT_EQ(Translation::format("%s", std::string(5000, 'x').c_str()).size(), 5000u);
    EXPECT_EQ(Translation::format("plain"), "plain");
    EXPECT_EQ(vellum_live_objects(), 0);
}

}  // namespace
