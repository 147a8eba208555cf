// Painting 100 notes of 200 words each into a 1920 by 1080 window (DrawAnnotation) at
// zoom 1 and at zoom 1.5, against cairo drawing the same lines of the same strings
// (cairo_show_text, the same face found through fontconfig, no antialiasing) at the same
// places, clipped to the same text boxes, in the same run: ratio_vs_cairo = our time /
// cairo's. Our side paints the whole note (shadow, body and text); cairo's fills the body
// and draws the text. The first iteration at zoom 1.5 renders the glyphs of a font size
// not cached before. The second argument is the script: Latin words in Windows-1252, or
// Russian words in a UTF-8 layer (the library's code page 65001), whose layout steps by
// character and looks glyphs up by code point.
#include "frame/AnnotationFactory.h"
#include "frame/LayerRegistry.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/FontInstance.h"
#include "platform/gdi/TextLayout.h"
#include "platform/gdi/Cp1252.h"
#include "platform/kernel/CodePage.h"
#include "text/ANotes.h"

#include <vellum/annotation.h>
#include <vellum/host.h>

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int32_t windowWidth = 1920, windowHeight = 1080;
constexpr int notes = 100, wordsPerNote = 200;
// Size at zoom 1; cairoNotes scales it for cairo, and DrawAnnotation is given the zoom for our
// side.
constexpr int32_t noteWidth = 420, noteHeight = 520;

const char* const words[] = {"annotation", "page",   "the",     "scanned", "of",     "invoice", "signed", "a",
                             "reviewed",   "note",   "margin",  "draft",   "and",    "copy",    "to",     "label",
                             "approved",   "by",     "quality", "pending", "letter", "report",  "in",     "figure",
                             "table",      "amount", "date",    "number",  "check",  "with",    "see",    "text"};

const char* const russianWords[] = {
    "\xD0\xB7\xD0\xB0\xD0\xBC\xD0\xB5\xD1\x82\xD0\xBA\xD0\xB0", "\xD1\x81\xD1\x82\xD1\x80\xD0\xB0\xD0\xBD\xD0\xB8\xD1\x86\xD0\xB0",
    "\xD0\xB8", "\xD1\x81\xD1\x87\xD1\x91\xD1\x82", "\xD0\xBF\xD0\xBE\xD0\xB4\xD0\xBF\xD0\xB8\xD1\x81\xD1\x8C",
    "\xD0\xB2", "\xD0\xBF\xD0\xB8\xD1\x81\xD1\x8C\xD0\xBC\xD0\xBE", "\xD0\xB4\xD0\xB0\xD1\x82\xD0\xB0",
    "\xD1\x81\xD1\x83\xD0\xBC\xD0\xBC\xD0\xB0", "\xD0\xBE\xD1\x82\xD1\x87\xD1\x91\xD1\x82",
    "\xD0\xBD\xD0\xB0", "\xD0\xBA\xD0\xBE\xD0\xBF\xD0\xB8\xD1\x8F",
};

// Texts in the code page's bytes: Latin in Windows-1252 (script 0), Russian in UTF-8 (1).
enum class Script { Latin = 0, Russian = 1 };

// Position at zoom 1, shared by both sides so that they paint the same notes.
struct NoteText {
    int32_t left, top;
    std::string text;
};

std::vector<NoteText> makeNoteTexts(const char* const* list, size_t count)
{
    std::mt19937 random(20261223);
    std::uniform_int_distribution<size_t> pick(0, count - 1);
    std::vector<NoteText> all;
    for (int i = 0; i < notes; ++i) {
        NoteText n{(i % 10) * 180, (i / 10) * 100, {}};
        for (int w = 0; w < wordsPerNote; ++w)
            n.text += std::string(w ? " " : "") + list[pick(random)];
        all.push_back(std::move(n));
    }
    return all;
}

const std::vector<NoteText>& noteTexts(Script script)
{
    static const std::vector<NoteText> latin = makeNoteTexts(words, std::size(words));
    static const std::vector<NoteText> russian = makeNoteTexts(russianWords, std::size(russianWords));
    return script == Script::Latin ? latin : russian;
}

// What cairo draws for one note at a zoom: the body box, and the lines our layout gives in
// the text box (so that both sides draw the very same strings).
struct CairoNote {
    // Window pixels with the zoom already applied, so the cairo loop does no scaling of its own.
    double bodyLeft, bodyTop, bodyWidth, bodyHeight;
    double textLeft, textTop, textWidth, textHeight;
    std::vector<std::pair<double, std::string>> lines; // baseline y, UTF-8 text
};

std::vector<CairoNote> cairoNotes(double zoom, Script script, double& pixelSize)
{
    vellum::gdi::LogFont description{};
    description.height = vellum::truncToInt32(16 * zoom);
    std::snprintf(description.faceName, sizeof description.faceName, "Arial");
    vellum::gdi::Font font(description);
    const vellum::gdi::TextMetrics metrics = font.metrics();
    pixelSize = metrics.height - metrics.internalLeading;
    std::vector<CairoNote> all;
    for (const NoteText& n : noteTexts(script)) {
        const int32_t l = vellum::truncToInt32(n.left * zoom), t = vellum::truncToInt32(n.top * zoom);
        const int32_t r = vellum::truncToInt32(l + noteWidth * zoom + 1), b = vellum::truncToInt32(t + noteHeight * zoom + 1);
        CairoNote c{double(l), double(t), double(r - 5 - l), double(b - 5 - t),
                    double(l + 10), double(t + 10), double(r - 15 - (l + 10)), double(b - 15 - (t + 10)), {}};
        const auto lines = vellum::gdi::TextLayout::layout(*font.instance(), n.text.data(), n.text.size(),
                                                           vellum::gdi::DT_WORDBREAK, r - 15 - (l + 10));
        double y = t + 10 + metrics.ascent;
        for (const auto& line : lines) {
            c.lines.emplace_back(y, script == Script::Latin ? vellum::gdi::Cp1252::toUtf8(line.text) : line.text);
            y += metrics.height;
        }
        all.push_back(std::move(c));
    }
    return all;
}

void fillLayer(int32_t key, Script script)
{
    vellum::CurrentLayer layer{key};
    for (const NoteText& n : noteTexts(script)) {
        const std::string payload = " 0 " + std::to_string(n.left) + " " + std::to_string(n.top) + " " +
                                    std::to_string(noteWidth) + " " + std::to_string(noteHeight) +
                                    " FFFF FFFF 0 16 0 0 0 0 0 0 0 0 0 0 0 0 \aArial\a" + n.text;
        layer->table.add(vellum::createFromRecord(vellum::AnnotationKind::Notes, payload), vellum::AnnotationKind::Notes);
    }
}

void paintNotes(benchmark::State& state)
{
    const double zoom = state.range(0) / 10.0;
    const auto script = static_cast<Script>(state.range(1));
    vellum::kernel::setTextCodePage(script == Script::Latin ? 1252 : 65001);
    const int32_t key = 1;
    VellumWindow* window = vellum_window_create(windowWidth, windowHeight, 0);
    InitAnnotation(key, window, 0, nullptr, 0, "");
    fillLayer(key, script);
    VellumDC* dc = vellum_window_get_dc(window);

    double pixelSize = 16;
    const std::vector<CairoNote> baseline = cairoNotes(zoom, script, pixelSize);
    std::vector<uint32_t> pixels(size_t(windowWidth) * windowHeight, 0xFFFFFF);
    cairo_surface_t* surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.data()),
                                                                   CAIRO_FORMAT_RGB24, windowWidth, windowHeight,
                                                                   windowWidth * 4);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    cairo_select_font_face(cr, "Arial", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, pixelSize);

    double ours = 0, theirs = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        DrawAnnotation(key, zoom, 0, 0, 0, 0, 0, dc);
        const auto t1 = Clock::now();
        state.PauseTiming();
        const auto t2 = Clock::now();
        for (const CairoNote& n : baseline) {
            cairo_set_source_rgb(cr, 1, 1, 0);
            cairo_rectangle(cr, n.bodyLeft, n.bodyTop, n.bodyWidth, n.bodyHeight);
            cairo_fill(cr);
            cairo_save(cr);
            cairo_rectangle(cr, n.textLeft, n.textTop, n.textWidth, n.textHeight);
            cairo_clip(cr);
            cairo_set_source_rgb(cr, 0, 0, 0);
            for (const auto& [y, line] : n.lines) {
                if (y - pixelSize > n.textTop + n.textHeight)
                    break;
                cairo_move_to(cr, n.textLeft, y);
                cairo_show_text(cr, line.c_str());
            }
            cairo_restore(cr);
        }
        cairo_surface_flush(surface);
        const auto t3 = Clock::now();
        state.ResumeTiming();
        ours += std::chrono::duration<double>(t1 - t0).count();
        theirs += std::chrono::duration<double>(t3 - t2).count();
    }
    state.counters["ratio_vs_cairo"] = theirs > 0 ? ours / theirs : 0;

    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    vellum_window_release_dc(window, dc);
    DestroyAnnotation(key);
    vellum_window_destroy(window);
    vellum::kernel::setTextCodePage(1252);
}
BENCHMARK(paintNotes)
    ->ArgsProduct({{10, 15}, {int(Script::Latin), int(Script::Russian)}})
    ->ArgNames({"zoom_x10", "script"})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
