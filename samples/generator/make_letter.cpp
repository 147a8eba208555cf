// Writes the sample document: a three-page TIFF of a business letter as a scanner
// would deliver it (pages 1 and 2 bilevel with CCITT Group 4, page 3 a colour page
// with LZW), 1275 by 1650 pixels each (US Letter at 150 dpi).
//
//   make_letter <output.tif>
#include <cairo.h>
#include <tiffio.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// US Letter is 8.5 by 11 inches: 8.5 * 150 = 1275 and 11 * 150 = 1650, so a change of resolution
// must change all three constants.
constexpr int kWidth = 1275;
constexpr int kHeight = 1650;
constexpr double kResolution = 150.0;

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// Here y is the baseline, not the top of the letters, and the colour is whatever source the
// context has at the time. Afterwards the current point stays at the end of the text, which
// matters to a path begun next.
void text(cairo_t* cr, double x, double y, const char* face, double size, bool bold, const std::string& line) {
    cairo_select_font_face(cr, face, CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, line.c_str());
}

void rightText(cairo_t* cr, double right, double y, double size, const std::string& line) {
    cairo_select_font_face(cr, "Liberation Serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, line.c_str(), &extents);
    // Uses the advance, not the inked width, so that the end of the line's spacing meets `right`:
    // an advance of 140 with right at 1155 starts the text at 1015.
    cairo_move_to(cr, right - extents.x_advance, y);
    cairo_show_text(cr, line.c_str());
}

// Moves the caller's y on, so consecutive paragraphs stack: three lines take 3 * 36 + 26 = 134
// pixels.
void paragraph(cairo_t* cr, double x, double& y, const std::vector<std::string>& lines) {
    for (const auto& line : lines) {
        text(cr, x, y, "Liberation Serif", 25, false, line);
        y += 36;
    }
    y += 26;
}

Surface blankPage() {
    // RGB24 still takes 32 bits a pixel, with the top byte unused; the page writers rely on that
    // layout. A new surface is all zero, which is black, hence the white paint.
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight), cairo_surface_destroy);
    Context cr(cairo_create(surface.get()), cairo_destroy);
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_paint(cr.get());
    return surface;
}

// Page 1: letterhead, addresses, salutation and the first paragraphs. The area right of
// the recipient's address (x 560..1150, y 280..460) stays blank on purpose: it is where
// a reader puts a note, and where the viewer's end-to-end test draws.
Surface firstPage() {
    Surface surface = blankPage();
    Context owner(cairo_create(surface.get()), cairo_destroy);
    cairo_t* cr = owner.get();
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_rectangle(cr, 120, 70, 1035, 6);
    cairo_fill(cr);
    text(cr, 120, 60, "Liberation Sans", 46, true, "Northwind Paper Company");
    // The escapes are the UTF-8 bytes of a middle dot, as cairo expects UTF-8. The space after
    // each matters: a hexadecimal digit there would be taken into the escape.
    text(cr, 120, 112, "Liberation Sans", 20, false, "14 Harbour Road  \xc2\xb7  Port Ellen  \xc2\xb7  PA42 7DU  \xc2\xb7  +44 1496 300 400");
    rightText(cr, 1155, 200, 25, "12 March 2024");
    // Five lines of 32 bring y from 300 to 460, the lower edge of the area kept blank.
    double y = 300;
    for (const char* line : {"Ms Alison Carter", "Accounts Department", "Fairhaven Printing Ltd", "27 Mill Lane", "Oban PA34 4LD"}) {
        text(cr, 120, y, "Liberation Serif", 25, false, line);
        y += 32;
    }
    // A fixed restart, so the address block can change length without shifting the letter's body.
    y = 560;
    text(cr, 120, y, "Liberation Serif", 25, true, "Re: Invoice 2024-0117, delivery of 40 reams of archival bond");
    y += 60;
    text(cr, 120, y, "Liberation Serif", 25, false, "Dear Ms Carter,");
    y += 56;
    paragraph(cr, 120, y, {
        "Thank you for your order of 28 February. The forty reams of archival bond left our",
        "warehouse on 6 March and were signed for at your loading bay on the morning of the",
        "8th. Please find our invoice enclosed with this letter.",
    });
    // The first baseline is at 810 and the last at 918. make_annotations.c frames this paragraph
    // from 784 to 934 by fixed coordinates, so moving text on any page means moving its marks
    // there too.
    paragraph(cr, 120, y, {
        "Our driver reported that two of the cartons were damp on arrival. We have checked",
        "the batch records and the paper was packed dry; we would nevertheless be grateful",
        "if you could inspect those cartons and mark any sheets that show water damage, so",
        "that we can credit them against the invoice.",
    });
    paragraph(cr, 120, y, {
        "The amounts below are due within thirty days of the date of this letter. Payment",
        "by bank transfer is preferred; our account details are printed overleaf.",
    });
    const char* rows[][3] = {{"Archival bond, A4, 100 g/m2", "40 reams", "1,240.00"},
                             {"Delivery, pallet service", "1", "85.00"},
                             {"Total due", "", "1,325.00"}};
    // The first two columns start at fixed positions, while the amounts end at 1100 so that their
    // digits line up. Row baselines fall at 1078, 1114 and 1150.
    for (const auto& row : rows) {
        text(cr, 160, y, "Liberation Serif", 25, false, row[0]);
        text(cr, 700, y, "Liberation Serif", 25, false, row[1]);
        rightText(cr, 1100, y, 25, row[2]);
        y += 36;
    }
    cairo_rectangle(cr, 150, y - 100, 960, 2);
    cairo_fill(cr);
    rightText(cr, 1155, 1580, 20, "page 1 of 3");
    return surface;
}

// Page 2: the rest of the letter and the signature.
Surface secondPage() {
    Surface surface = blankPage();
    Context owner(cairo_create(surface.get()), cairo_destroy);
    cairo_t* cr = owner.get();
    cairo_set_source_rgb(cr, 0, 0, 0);
    double y = 160;
    paragraph(cr, 120, y, {
        "Bank: Clydesdale Commercial, sort code 82-10-44, account 30117750,",
        "reference 2024-0117.",
    });
    paragraph(cr, 120, y, {
        "Should any sheets be unusable, please return them with the delivery note and we",
        "will replace them with the next consignment at no charge. If you would rather",
        "have a credit, a note on this letter is all we need.",
    });
    // Leaves y at 454: 160, then 98, 134 and 62 for paragraphs of two, three and one lines. The
    // signature and the name below are placed relative to it.
    paragraph(cr, 120, y, {"With kind regards,"});
    // A hand-drawn signature.
    cairo_set_line_width(cr, 3);
    // Three curves in one path, each starting where the previous ended, so the single stroke draws
    // an unbroken line.
    cairo_move_to(cr, 130, y + 60);
    cairo_curve_to(cr, 170, y - 20, 210, y + 90, 250, y + 30);
    cairo_curve_to(cr, 280, y - 10, 300, y + 80, 350, y + 40);
    cairo_curve_to(cr, 390, y + 10, 420, y + 70, 470, y + 35);
    cairo_stroke(cr);
    y += 120;
    text(cr, 120, y, "Liberation Serif", 25, false, "Duncan MacLeod");
    text(cr, 120, y + 34, "Liberation Serif", 25, false, "Sales Manager");
    text(cr, 120, y + 110, "Liberation Serif", 22, false, "Enclosure: invoice 2024-0117");
    rightText(cr, 1155, 1580, 20, "page 2 of 3");
    return surface;
}

// Page 3: the enclosed invoice, scanned in colour (a stamp and a tinted table).
Surface thirdPage() {
    Surface surface = blankPage();
    Context owner(cairo_create(surface.get()), cairo_destroy);
    cairo_t* cr = owner.get();
    // The source colour persists in the context, so each change lasts until the next; without the
    // return to black below, the table would be written in its own tint.
    cairo_set_source_rgb(cr, 0.1, 0.2, 0.45);
    text(cr, 120, 140, "Liberation Sans", 48, true, "INVOICE 2024-0117");
    cairo_set_source_rgb(cr, 0.88, 0.92, 0.98);
    cairo_rectangle(cr, 120, 240, 1035, 300);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    double y = 290;
    // The columns are made with spaces, which works only in a fixed-width face. The empty string
    // draws nothing but still moves y by 60, putting the total at 470.
    for (const char* line : {"Archival bond, A4, 100 g/m2     40 reams      1,240.00",
                             "Delivery, pallet service          1             85.00",
                             "", "Total due                                   1,325.00"}) {
        text(cr, 150, y, "Liberation Mono", 26, false, line);
        y += 60;
    }
    cairo_set_source_rgb(cr, 0.8, 0.1, 0.1);
    cairo_set_line_width(cr, 6);
    cairo_new_path(cr);  // no line from the last text's end to the circle
    // The end angle is just over two pi, so the circle closes without a gap. With half the line
    // width it spans 827 to 1073 across, inside the frame make_annotations.c draws around it.
    cairo_arc(cr, 950, 800, 120, 0, 6.2832);
    cairo_stroke(cr);
    text(cr, 865, 812, "Liberation Sans", 40, true, "PAID?");
    cairo_set_source_rgb(cr, 0, 0, 0);
    rightText(cr, 1155, 1580, 20, "page 3 of 3");
    return surface;
}

// Needed anew for each page, as every directory has its own tags. TIFFSetField is variadic and
// converts nothing, so the types must suit the tag: the resolution is a double, and the page
// number takes two values, the zero-based page and the total.
void commonTags(TIFF* tif, int page, int pages) {
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, kWidth);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, kHeight);
    TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_XRESOLUTION, kResolution);
    TIFFSetField(tif, TIFFTAG_YRESOLUTION, kResolution);
    TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    TIFFSetField(tif, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
    TIFFSetField(tif, TIFFTAG_PAGENUMBER, page, pages);
    TIFFSetField(tif, TIFFTAG_SOFTWARE, "vellum samples/make-samples");
}

bool writeBilevel(TIFF* tif, cairo_surface_t* surface, int page, int pages) {
    commonTags(tif, page, pages);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 1);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1);
    // With this setting a 0 bit is white, so a cleared row is blank paper and only dark pixels
    // need setting.
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX4);
    // Makes the page a single strip, compressed as one run of Group 4 data.
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, kHeight);
    // cairo requires a flush before its pixels are read directly, or pending drawing could be
    // missing.
    cairo_surface_flush(surface);
    const unsigned char* pixels = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // Rounds up to whole bytes: (1275 + 7) / 8 = 160, whose last 5 bits are padding and stay 0.
    std::vector<uint8_t> row((kWidth + 7) / 8);
    for (int y = 0; y < kHeight; ++y) {
        // Needed for each row, because the loop below only sets bits and would keep those of the
        // row above.
        std::fill(row.begin(), row.end(), 0);
        const auto* source = reinterpret_cast<const uint32_t*>(pixels + y * stride);
        for (int x = 0; x < kWidth; ++x) {
            const uint32_t p = source[x];
            // The weights add up to 100, so the result stays within 0 to 255. This turns the grey
            // edges of smoothed text into plain black or white: grey 127 becomes black, 128 white.
            const int luminance = (((p >> 16) & 0xFF) * 30 + ((p >> 8) & 0xFF) * 59 + (p & 0xFF) * 11) / 100;
            // The leftmost pixel is the highest bit: x = 10 sets 0x80 >> 2 = 0x20 in byte 1.
            if (luminance < 128) row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
        }
        if (TIFFWriteScanline(tif, row.data(), y, 0) < 0) return false;
    }
    // Finishes this page; the next tags set on the handle then belong to a new directory.
    return TIFFWriteDirectory(tif) != 0;
}

bool writeColour(TIFF* tif, cairo_surface_t* surface, int page, int pages) {
    commonTags(tif, page, pages);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    // Has to follow the compression tag, because libtiff knows the predictor only once the LZW
    // codec is chosen. It stores differences between neighbouring pixels, which makes even areas
    // compress better.
    TIFFSetField(tif, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
    // 1650 rows make 104 strips, the last holding only 2 rows.
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 16);
    cairo_surface_flush(surface);
    const unsigned char* pixels = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<uint8_t> row(kWidth * 3);
    for (int y = 0; y < kHeight; ++y) {
        // The stride is in bytes, so it is applied before the cast. Reading whole 32-bit values
        // keeps the shifts below right on either byte order.
        const auto* source = reinterpret_cast<const uint32_t*>(pixels + y * stride);
        for (int x = 0; x < kWidth; ++x) {
            // The casts keep the low 8 bits, so 0x00CC1A1A is written as the bytes CC, 1A, 1A.
            row[x * 3] = static_cast<uint8_t>(source[x] >> 16);
            row[x * 3 + 1] = static_cast<uint8_t>(source[x] >> 8);
            row[x * 3 + 2] = static_cast<uint8_t>(source[x]);
        }
        if (TIFFWriteScanline(tif, row.data(), y, 0) < 0) return false;
    }
    return TIFFWriteDirectory(tif) != 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_letter <output.tif>\n");
        return 2;
    }
    TIFF* tif = TIFFOpen(argv[1], "w");
    if (!tif) return 1;
    // The && chain fixes the page order and stops at the first failure, before later pages are
    // drawn. Each temporary surface lives until the whole expression ends, so the pointer from
    // get() stays valid during its write.
    const bool ok = writeBilevel(tif, firstPage().get(), 0, 3) && writeBilevel(tif, secondPage().get(), 1, 3) &&
                    writeColour(tif, thirdPage().get(), 2, 3);
    // Closed before the result is looked at, so the handle is released after a failed write too.
    TIFFClose(tif);
    if (!ok) {
        std::fprintf(stderr, "make_letter: could not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
