/*
 * Makes one annotation on one page of a container and prints its index. run() checks the command
 * line, loads the page into a headless layer, lets create() make the annotation there, and hands
 * the string the library saves to ContainerChange to replace the file. The words after the kind go
 * through a Values cursor that moves forward only, so the order in which create() reads them is
 * the syntax of each kind. Errors are thrown as CliFailure, and the file is replaced only after
 * the last check.
 */
#include "AddCommand.h"

#include "Arguments.h"
#include "ByteText.h"
#include "ContainerChange.h"
#include "HeadlessLayer.h"
#include "LibraryFailure.h"
#include "NearestWord.h"
#include "PageLoading.h"
#include "StampLibraryPath.h"

#include <climits>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

// The values after the kind, read in order; those left out from the end take defaults.
class Values {
public:
    // The Arguments object is held by reference, so it must outlive this one; run() declares it
    // first.
    Values(const Arguments& args, std::vector<std::string> words) : args_(args), words_(std::move(words)) {}

    bool more() const { return next_ < words_.size(); }
    size_t left() const { return words_.size() - next_; }

    // The cast loses nothing, because Arguments::number has already refused whatever does not fit
    // in 32 bits.
    int32_t number(const char* what) { return static_cast<int32_t>(args_.number(take(what), what, INT32_MIN, INT32_MAX)); }
    // The default applies only when no words are left, so a value cannot be skipped: to give
    // PENSTYLE, PENWIDTH must be given too.
    int32_t number(const char* what, int32_t otherwise) { return more() ? number(what) : otherwise; }
    uint32_t color(const char* what) { return args_.color(take(what), what); }
    uint32_t color(const char* what, uint32_t otherwise) { return more() ? color(what) : otherwise; }
    std::string word(const char* what) { return take(what); }
    // The code page's bytes of a text given in UTF-8.
    std::string text(const char* what)
    {
        const std::string given = take(what);
        const std::optional<std::string> bytes = ByteText::fromUtf8(given);
        // wrong() does not return, so the dereference below always finds a value.
        if (!bytes)
            args_.wrong(std::string(what) + " holds characters that " + ByteText::codePageName() + " has not");
        return *bytes;
    }
    // The rest as "X,Y" points.
    void points(std::vector<int32_t>& xs, std::vector<int32_t>& ys)
    {
        // Takes all the words that are left, so nothing may be read after the points, and done()
        // is not needed. "10,-5" gives x 10 and y -5. The split is at the first comma: "1,2,3"
        // leaves "2,3" for y, which number() refuses.
        while (more()) {
            const std::string point = take("a point");
            const size_t comma = point.find(',');
            if (comma == std::string::npos)
                args_.wrong("a point must be X,Y, not \"" + point + "\"");
            xs.push_back(static_cast<int32_t>(args_.number(point.substr(0, comma), "a point's x", INT32_MIN, INT32_MAX)));
            ys.push_back(static_cast<int32_t>(args_.number(point.substr(comma + 1), "a point's y", INT32_MIN, INT32_MAX)));
        }
    }
    void done() const
    {
        // Names the first unread word. Without this check a surplus value would be dropped
        // silently.
        if (more())
            args_.wrong("unexpected value " + words_[next_]);
    }

private:
    std::string take(const char* what)
    {
        if (!more())
            args_.wrong(std::string("missing ") + what);
        // Steps over the word as it is returned; the check above keeps next_ from passing the end
        // of words_.
        return words_[next_++];
    }

    const Arguments& args_;
    std::vector<std::string> words_;
    size_t next_ = 0;
};

// Colours are 0x00BBGGRR, with red in the low byte: yellow is full red and green without blue.
constexpr uint32_t black = 0x000000, white = 0xFFFFFF, yellow = 0x00FFFF;

int32_t create(int32_t key, const std::string& kind, Values& v, const Arguments& args)
{
    if (kind == "rectangle" || kind == "ellipse") {
        // Each value has its own declarator because these are initialised from left to right. Read
        // inside the call's argument list, the words could be taken in any order.
        const int32_t x = v.number("X"), y = v.number("Y"), w = v.number("WIDTH"), h = v.number("HEIGHT");
        // With "10 20 100 50 3" the pen width is 3 and the rest default: style 0, fill mode 1,
        // pattern 100, black on white.
        const int32_t penWidth = v.number("PENWIDTH", 1), penStyle = v.number("PENSTYLE", 0);
        const int32_t fillMode = v.number("FILLMODE", 1), pattern = v.number("PATTERN", 100);
        const uint32_t fore = v.color("FORE", black), back = v.color("BACK", white);
        // Surplus words are refused before the library is asked to make anything.
        v.done();
        return (kind == "rectangle" ? CreateRectangle : CreateEllipse)(key, x, y, w, h, penWidth, penStyle, fillMode,
                                                                       pattern, fore, back);
    }
    if (kind == "hilite") {
        const int32_t x = v.number("X"), y = v.number("Y"), w = v.number("WIDTH"), h = v.number("HEIGHT");
        const uint32_t color = v.color("COLOUR", yellow);
        v.done();
        return CreateHilite(key, x, y, w, h, color);
    }
    if (kind == "line" || kind == "pointer") {
        const int32_t x1 = v.number("X1"), y1 = v.number("Y1"), x2 = v.number("X2"), y2 = v.number("Y2");
        const int32_t penWidth = v.number("PENWIDTH", 1), penStyle = v.number("PENSTYLE", 0);
        const uint32_t color = v.color("COLOUR", black);
        v.done();
        return (kind == "line" ? CreateLine : CreatePointer)(key, x1, y1, x2, y2, penWidth, penStyle, color);
    }
    if (kind == "polyline" || kind == "freehand" || kind == "polygon") {
        // No defaults here: the points come after these values, so a value left out would make the
        // first point be read as a number and refused.
        const int32_t penWidth = v.number("PENWIDTH"), penStyle = v.number("PENSTYLE");
        int32_t fillMode = 0, pattern = 0;
        uint32_t back = 0;
        // A polygon reads PENWIDTH PENSTYLE FILLMODE PATTERN FORE BACK and then its points; the
        // other two read PENWIDTH PENSTYLE COLOUR and then theirs. The steps below keep that
        // order.
        if (kind == "polygon")
            fillMode = v.number("FILLMODE"), pattern = v.number("PATTERN");
        const uint32_t fore = v.color(kind == "polygon" ? "FORE" : "COLOUR");
        if (kind == "polygon")
            back = v.color("BACK");
        std::vector<int32_t> xs, ys;
        v.points(xs, ys);
        const auto count = static_cast<int32_t>(xs.size());
        if (kind == "polygon")
            return CreatePolygon(key, xs.data(), ys.data(), count, penWidth, penStyle, fillMode, pattern, fore, back);
        return (kind == "polyline" ? CreatePolyline : CreateFreehand)(key, xs.data(), ys.data(), count, penWidth,
                                                                      penStyle, fore);
    }
    if (kind == "image") {
        const int32_t x = v.number("X"), y = v.number("Y"), w = v.number("WIDTH"), h = v.number("HEIGHT");
        const uint32_t back = v.color("BACK");
        const std::string picture = v.word("PICTURE"); // a file name: its bytes as they are
        v.done();
        return CreateImage(key, x, y, w, h, back, picture.c_str());
    }
    if (kind == "label" || kind == "notes") {
        const int32_t x = v.number("X"), y = v.number("Y"), w = v.number("WIDTH"), h = v.number("HEIGHT");
        const uint32_t mark = v.color("COLOUR"), textBack = v.color("TEXTBACK"), textColor = v.color("TEXTCOLOUR");
        // The face and the text are converted to the code page, unlike the picture's file name
        // above. The words come as FACE, FONTHEIGHT, TEXT, while the library's call takes the text
        // first.
        const std::string face = v.text("FACE");
        const int32_t fontHeight = v.number("FONTHEIGHT");
        const std::string text = v.text("TEXT");
        v.done();
        return (kind == "label" ? CreateLabel : CreateNotes)(key, text.c_str(), x, y, w, h, mark, textBack, textColor,
                                                             face.c_str(), fontHeight);
    }
    if (kind == "stamp") {
        const int32_t x = v.number("X"), y = v.number("Y");
        const std::string name = v.text("NAME");
        v.done();
        const int32_t index = CreateStamp(key, x, y, name.c_str());
        // The library places its default stamp for a name it does not hold and says so.
        const char* reason = nullptr;
        // An index alone does not prove that the named stamp was placed. Throwing here keeps the
        // default stamp out of the file, since run() has not saved yet; a negative index is left
        // to the check in run().
        if (index >= 0 && vellum_last_error(&reason) != VELLUM_ERROR_NONE)
            throw CliFailure(CliFailure::failed, reason && *reason ? reason : "no stamp of that name");
        return index;
    }
    args.wrong("unknown kind \"" + kind + "\""
               + NearestWord::hint(kind, {"rectangle", "ellipse", "hilite", "line", "pointer", "polyline", "freehand",
                                          "polygon", "image", "label", "notes", "stamp"}));
}

} // namespace

int AddCommand::run(const std::vector<std::string>& words)
{
    const Arguments args("add", words, {"-p", "--stamps"}, {});
    // There is no upper limit because the number of values depends on the kind; create() finds the
    // surplus ones.
    args.expectPositional(2, SIZE_MAX);
    const std::vector<std::string>& p = args.positional();
    const std::string& file = p[0];
    const uint32_t page = args.page(args.required("-p"));
    Values values(args, std::vector<std::string>(p.begin() + 2, p.end()));

    HeadlessLayer layer(StampLibraryPath::of(args.value("--stamps")));
    if (!layer.valid())
        throw CliFailure::about(file, "the library could not make a layer");
    // Read, changed and written under the container's lock: another writer's change made
    // in between would be lost.
    const ContainerChange change(file);
    // A container that is not there yet is made.
    const char* old = change.container() ? change.container()->c_str() : nullptr;
    // A new container has no counts to compare with, so an empty map goes along with the null
    // pointer.
    PageLoading::load(layer.key(), page, old, old ? PageLoading::expectedCounts(old) : std::map<int32_t, int32_t>{},
                      file);
    // Taken after loading, so that the page's existing annotations are not mistaken for the new
    // one.
    const int32_t before = IsAnnotation(layer.key());
    const int32_t index = create(layer.key(), p[1], values, args);
    if (index < 0)
        throw libraryFailure(file, "the annotation could not be made");
    // A non-negative index is not enough: if this value has not changed, the call added nothing,
    // and saving would report an annotation that is not there.
    if (IsAnnotation(layer.key()) == before)
        throw CliFailure::about(file, "this library cannot make " + p[1] + " annotations");
    char* saved = const_cast<char*>(old); // handed over, never changed: the result is a new string
    // The pointer goes both ways: it carries the old container in and the saved one out.
    const int32_t result = StreamSaveAnnotation(layer.key(), page, &saved);
    const std::unique_ptr<char, void (*)(void*)> container(saved, vellum_free);
    if (result < 0 || !container)
        throw libraryFailure(file, "could not be saved");
    // The index is printed after the replacement, so a script that reads a number knows that
    // replace() did not throw.
    change.replace(container.get());
    std::printf("%d\n", index);
    return 0;
}
