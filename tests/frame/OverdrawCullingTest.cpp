// A burn or a window paint that leaves out what opaque boxes, notes and labels above paint
// over must give the pixels of one that draws every annotation whole (the raster fast
// paths off).
#include "FrameTestSupport.h"

#include "frame/AnnotationFactory.h"
#include "frame/LayerPainter.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/FastPaths.h"
#include "platform/gdi/Pen.h"
#include "platform/ui/WindowDC.h"

#include <cstdio>
#include <random>

namespace vellum::test {
namespace {

// The tests draw one random layer twice, first with the raster fast paths on and then with them
// off, and count the pixels that differ. The fill helpers build layer 1 from text records through
// createFromRecord, and burn or paintWindow then sets the switch, paints grey, draws the layer and
// returns each pixel. The layer must be filled before either is called, and earlier layers
// released first. The fast path switch is shared state that outlives a test, so the fixture turns
// it back on at the end.
class OverdrawCullingTest : public FrameTest {
protected:
    // The last drawing of each comparison leaves the fast paths off. Without this reset, tests
    // that run later in the same process would draw without them.
    void TearDown() override
    {
        gdi::FastPaths::setEnabled(true);
        FrameTest::TearDown();
    }

    // Boxes of the kinds that cover and of some that do not, overlapping heavily in a
    // small page, with every pen style and width, fill mode and pattern.
    void fillLayer(uint32_t seed, int32_t width, int32_t height)
    {
        // The seed fixes the layer within one build, so a failure can be repeated from the seed it
        // prints. Another standard library may give other layers, since uniform_int_distribution
        // is not specified to the number.
        std::mt19937 random(seed);
        auto between = [&](int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi)(random); };
        LayerState& layer = *makeLayer(1);
        // Rectangle stands twice, so two annotations in five are rectangles. The index drawn below
        // runs from 0 to 4 inclusive and has to follow the length of this array.
        const AnnotationKind kinds[] = {AnnotationKind::Rectangle, AnnotationKind::Rectangle, AnnotationKind::Ellipse,
                                        AnnotationKind::Hilite, AnnotationKind::Line};
        const int32_t patterns[] = {0, 1, 2, 3, 4, 5, 100, 100, 100};
        for (int i = 0; i < 80; ++i) {
            const AnnotationKind kind = kinds[between(0, 4)];
            // Some boxes reach past the page and some are given with negative extents.
            const int32_t left = between(-40, width), top = between(-40, height);
            // On a 420 wide page a box can start at 420 and run to 680, or start at -40 and run
            // back to -100. Zero extents can occur as well.
            const int32_t w = between(-60, 260), h = between(-60, 200);
            char payload[160];
            // A line record takes its two end points, where the other kinds take a corner and an
            // extent. That is why left + w and top + h are written for the line only.
            if (kind == AnnotationKind::Hilite)
                std::snprintf(payload, sizeof payload, "%d %d %d %d %X", left, top, w, h, unsigned(random() & 0xFFFFFF));
            else if (kind == AnnotationKind::Line)
                std::snprintf(payload, sizeof payload, "%d %d %d %d %d %d %X", left, top, left + w, top + h,
                              between(1, 9), between(0, 6), unsigned(random() & 0xFFFFFF));
            else
                std::snprintf(payload, sizeof payload, "%d %d %d %d %d %d %d %d %X %X", left, top, w, h, between(0, 30),
                              between(0, 6), between(1, 2), patterns[between(0, 8)],
                              unsigned(random() & 0xFFFFFF), unsigned(random() & 0xFFFFFF));
            auto object = createFromRecord(kind, payload);
            ASSERT_TRUE(object) << payload;
            layer.table.add(std::move(object), kind);
        }
    }

    // Gives the burnt page row by row: index i is the pixel (i % width, i / width), so on a 420
    // wide page index 845 is (5, 2).
    static std::vector<gdi::ColorRef> burn(gdi::Bitmap& bitmap, bool fast)
    {
        gdi::FastPaths::setEnabled(fast);
        // Both burns use the same bitmap. The fill wipes the first result, which would otherwise
        // hide pixels that the second burn fails to draw.
        bitmap.fill(0x808080);
        {
            CurrentLayer layer{1};
            BurnLayer(*layer, bitmap);
        }
        std::vector<gdi::ColorRef> pixels;
        for (int32_t y = 0; y < bitmap.height(); ++y)
            for (int32_t x = 0; x < bitmap.width(); ++x)
                pixels.push_back(bitmap.pixel(x, y));
        return pixels;
    }

    // Open and folded notes and labels over boxes, highlights and lines, overlapping
    // heavily in and beyond the window, in colours and fonts of their own; the text's
    // background is the body's colour in some (drawn transparent) and not in others.
    void fillTextLayer(uint32_t seed)
    {
        std::mt19937 random(seed);
        auto between = [&](int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi)(random); };
        LayerState& layer = *makeLayer(1);
        const AnnotationKind kinds[] = {AnnotationKind::Notes,     AnnotationKind::Notes, AnnotationKind::Label,
                                        AnnotationKind::Rectangle, AnnotationKind::Ellipse, AnnotationKind::Hilite,
                                        AnnotationKind::Line};
        const char* const texts[] = {"approved", "see the figure in the margin of the scanned page",
                                     "a note of many words that wraps over several lines in its box, and more "
                                     "words still, so that its last line crosses the bottom of the box"};
        for (int i = 0; i < 40; ++i) {
            const AnnotationKind kind = kinds[between(0, 6)];
            const int32_t left = between(-100, 480), top = between(-100, 380);
            const int32_t w = between(-40, 340), h = between(-40, 300);
            // Drawn before the kind is looked at, because the note branch needs it twice: as the
            // body's colour and, about half the time, as the text's background.
            const unsigned color = unsigned(random() & 0xFFFFFF);
            char payload[400];
            if (kind == AnnotationKind::Notes || kind == AnnotationKind::Label) {
                const unsigned textBack = between(0, 1) ? color : unsigned(random() & 0xFFFFFF);
                // The first field is 1 in about one note of eight and 0 in the rest. The font name
                // stands between the two \a characters and the text comes last, so its length does
                // not move another field.
                std::snprintf(payload, sizeof payload, "%d %d %d %d %d %X %X %X %d 0 0 0 %d 0 0 0 0 0 0 0 0 \aArial\a%s",
                              between(0, 7) == 0, left, top, w, h, color, textBack, unsigned(random() & 0xFFFFFF),
                              between(8, 30), between(0, 1) ? 400 : 700, texts[between(0, 2)]);
            } else if (kind == AnnotationKind::Hilite) {
                std::snprintf(payload, sizeof payload, "%d %d %d %d %X", left, top, w, h, color);
            } else if (kind == AnnotationKind::Line) {
                std::snprintf(payload, sizeof payload, "%d %d %d %d %d %d %X", left, top, left + w, top + h,
                              between(1, 9), between(0, 6), color);
            } else {
                const int32_t patterns[] = {0, 3, 100, 100};
                std::snprintf(payload, sizeof payload, "%d %d %d %d %d %d %d %d %X %X", left, top, w, h, between(0, 12),
                              between(0, 6), between(1, 2), patterns[between(0, 3)], color,
                              unsigned(random() & 0xFFFFFF));
            }
            auto object = createFromRecord(kind, payload);
            ASSERT_TRUE(object) << payload;
            layer.table.add(std::move(object), kind);
        }
    }

    // How the host paints: the view, the part of the window repainted (none: all of it),
    // and its DC's pen and raster operation.
    struct WindowPaint {
        PaintRequest request;
        // Empty means that no system clip is set and the whole window is painted.
        std::optional<gdi::Rect> repaint;
        gdi::Pen pen;
        gdi::Rop2 rop;
    };

    // Paints layer 1 on the window as a host would and returns the whole surface row by row, not
    // just the repainted part, so a difference outside the clip is counted too.
    std::vector<gdi::ColorRef> paintWindow(const WindowPaint& paint, bool fast)
    {
        gdi::FastPaths::setEnabled(fast);
        gdi::Bitmap& surface = window->surface();
        surface.fill(0x808080);
        {
            ui::WindowDC dc(*window);
            // Built even when there is no repaint rectangle, but used only when there is one. The
            // DC is given its address, so it has to live until the clip is reset at the end of
            // this block.
            const gdi::Region repaint = gdi::Region::rect(paint.repaint.value_or(gdi::Rect{}));
            if (paint.repaint)
                dc.get().setSystemClip(&repaint);
            // The previous pen and raster operation are kept so that the DC can be handed back as
            // it was found. selectPen can return null, hence the test before the pen is restored.
            const gdi::Pen* previousPen = dc.get().selectPen(paint.pen);
            const gdi::Rop2 previousRop = dc.get().setRop2(paint.rop);
            {
                CurrentLayer layer{1};
                PaintLayer(*layer, paint.request, &dc.get());
            }
            dc.get().setRop2(previousRop);
            if (previousPen)
                dc.get().selectPen(*previousPen);
            dc.get().setSystemClip(nullptr);
        }
        std::vector<gdi::ColorRef> pixels;
        for (int32_t y = 0; y < surface.height(); ++y)
            for (int32_t x = 0; x < surface.width(); ++x)
                pixels.push_back(surface.pixel(x, y));
        return pixels;
    }
};

// Runs 40 comparisons, ten layers at four zooms. The view, clip, pen and raster operation are
// drawn anew for each, and both paints of a pair get the same ones.
TEST_F(OverdrawCullingTest, AWindowPaintLeavingOutCoveredPixelsGivesTheFullPaintsPixels)
{
    // CopyPen stands twice, so about half of the paints use it and the others mix with what is
    // already on the surface, where a pixel left out below could show.
    const gdi::Rop2 rops[] = {gdi::Rop2::CopyPen, gdi::Rop2::CopyPen, gdi::Rop2::MaskPen, gdi::Rop2::XorPen};
    const gdi::PenStyle styles[] = {gdi::PenStyle::Solid, gdi::PenStyle::Dash, gdi::PenStyle::Null,
                                    gdi::PenStyle::InsideFrame};
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        // Each seed fills layer 1 again, so the previous seed's layer has to go first.
        LayerRegistry::instance().releaseAll();
        fillTextLayer(seed);
        // A second generator with another seed keeps the views from repeating the number sequence
        // that placed the annotations.
        std::mt19937 random(seed * 7919);
        auto between = [&](int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi)(random); };
        // Something selected in some paints: its handles are inverted right after it.
        if (seed % 3 == 0) {
            LayerState& layer = *LayerRegistry::instance().find(1);
            layer.selectedSlot = between(0, layer.table.count() - 1);
            // Slot and kind describe the same selection, so the kind is read from the chosen slot.
            // LayoutHandles then places the handles before the first paint.
            layer.selectedKind = layer.table.at(layer.selectedSlot).kind;
            layer.table.at(layer.selectedSlot).object->LayoutHandles();
        }
        for (double zoom : {1.0, 1.5, 0.75, 2.25}) {
            PaintRequest request{zoom, between(0, 60), between(0, 60), between(-30, 30), between(-30, 30), between(0, 40)};
            std::optional<gdi::Rect> repaint;
            if (between(0, 2) > 0) {
                const int32_t l = between(0, 400), t = between(0, 300);
                // The extents start at 1, so a partial repaint is never an empty rectangle, though
                // it may reach past the window.
                repaint = gdi::Rect{l, t, l + between(1, 300), t + between(1, 250)};
            }
            const WindowPaint paint{request, repaint,
                                    gdi::Pen(styles[between(0, 3)], between(0, 6), unsigned(random() & 0xFFFFFF)),
                                    rops[between(0, 3)]};
            const std::vector<gdi::ColorRef> culled = paintWindow(paint, true), whole = paintWindow(paint, false);
            // Counting first gives one failure per paint with the size of the damage, not one
            // message per pixel.
            size_t differing = 0;
            for (size_t i = 0; i < culled.size(); ++i)
                differing += culled[i] != whole[i];
            EXPECT_EQ(differing, 0u) << "seed " << seed << " zoom " << zoom;
        }
    }
}

// Burns each of twelve layers at both colour depths. The fast burn comes first, on the same bitmap
// as the full one, so the two pixel lists have equal length.
TEST_F(OverdrawCullingTest, ABurnLeavingOutCoveredPixelsGivesTheFullBurnsPixels)
{
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        LayerRegistry::instance().releaseAll();
        // The same size as the bitmap below, so that the boxes crowd the page and some cross its
        // edges.
        fillLayer(seed, 420, 320);
        for (int bpp : {32, 1}) {
            gdi::Bitmap bitmap(420, 320, bpp);
            const std::vector<gdi::ColorRef> culled = burn(bitmap, true), whole = burn(bitmap, false);
            size_t differing = 0;
            for (size_t i = 0; i < culled.size(); ++i)
                differing += culled[i] != whole[i];
            EXPECT_EQ(differing, 0u) << "seed " << seed << " bpp " << bpp;
        }
    }
}

} // namespace
} // namespace vellum::test
