/* A host written in C: only include/vellum/host.h and libvellum.so. Each check prints
   what failed; the exit status is the number of failed checks. */
#include <vellum/host.h>

#include <stdio.h>
#include <string.h>

/* Drives the C interface of libvellum.so from plain C and compares windows, painting, bitmaps,
   scripted answers, the clock and handle checks with exact expected values. The main function runs
   the groups in turn; a failed CHECK adds to this counter and the run goes on. Each group destroys
   the windows and bitmaps it made, because the run ends by requiring that no graphics object is
   still alive. The counter's address also serves as a pointer that is no library handle. */
static int failures;

/* The do/while (0) wrapper makes the macro a single statement, so it can follow an if without
   braces. A failed check does not leave the function: the lines after it still run. */
#define CHECK(condition)                                                        \
    do {                                                                        \
        if (!(condition)) {                                                     \
            fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            ++failures;                                                         \
        }                                                                       \
    } while (0)

static void windowsAndPainting(void) {
    VellumWindow* window = vellum_window_create(64, 48, 3);
    int32_t left = -1, top = -1, right = -1, bottom = -1, erase = -1;
    VellumRect rect, dirty;
    VellumDC* dc;
    uint32_t command = 0;
    int32_t x = 1, y = 2, width = 0, height = 0, stride = 0;
    uint32_t* pixels;

    CHECK(window != NULL);
    vellum_window_fill(window, 0x00336699u);
    CHECK(vellum_window_pixel(window, 10, 10) == 0x00336699u);
    /* Columns run from 0 to 63, so 64 and -1 lie just outside; such reads give 0, which cannot be
       mistaken for the fill colour. */
    CHECK(vellum_window_pixel(window, 64, 0) == 0u);
    CHECK(vellum_window_pixel(window, -1, 0) == 0u);

    pixels = vellum_window_pixels(window, &width, &height, &stride);
    CHECK(pixels != NULL && width == 64 && height == 48 && stride >= 64 * 4);
    /* The calls take 0x00BBGGRR, so red 0x99 and blue 0x33 change places in memory. The stride is
       in bytes, hence the division by 4 to step over 32-bit pixels. */
    if (pixels) CHECK(pixels[10 * (stride / 4) + 10] == 0x00996633u); /* 0x00RRGGBB in memory */

    CHECK(vellum_window_rect(window, &rect) == 1);
    /* The frame counts on both sides: 64 + 2 * 3 = 70 and 48 + 2 * 3 = 54. */
    CHECK(rect.right - rect.left == 70 && rect.bottom - rect.top == 54);
    vellum_window_set_screen_position(window, 100, 200);
    CHECK(vellum_window_client_to_screen(window, &x, &y) == 1);
    /* Position, frame and client point add up: 100 + 3 + 1 = 104 and 200 + 3 + 2 = 205. */
    CHECK(x == 104 && y == 205);

    dirty.left = 4, dirty.top = 4, dirty.right = 8, dirty.bottom = 8;
    vellum_window_invalidate(window, &dirty, 0);
    dirty.left = 20, dirty.top = 20, dirty.right = 30, dirty.bottom = 30;
    vellum_window_invalidate(window, &dirty, 1);
    /* The two rectangles lie apart and stay separate; a null buffer of size 0 only asks how many
       there are. */
    CHECK(vellum_window_update_rects(window, NULL, 0) == 2);
    dc = vellum_window_begin_paint(window, &left, &top, &right, &bottom, &erase);
    CHECK(dc != NULL);
    /* Painting gets the one box around both rectangles, and a single invalidation that asked for
       erasing is enough to set the flag. */
    CHECK(left == 4 && top == 4 && right == 30 && bottom == 30 && erase == 1);
    /* The update region is emptied when painting begins, not when it ends. */
    CHECK(vellum_window_update_bounds(window, &rect, &erase) == 0 && erase == 0);
    vellum_window_end_paint(window, dc);
    CHECK(vellum_window_begin_paint(window, NULL, NULL, NULL, NULL, NULL) != NULL); /* nulls allowed */

    CHECK(vellum_window_next_command(window, &command) == 0);
    vellum_window_post_command(window, 228);
    CHECK(vellum_window_next_command(window, &command) == 1 && command == 228);
    CHECK(vellum_window_cursor_clip(window, &rect) == 0);

    vellum_window_set_client_size(window, 10, 5);
    CHECK(vellum_window_client_size(window, &width, &height) == 1 && width == 10 && height == 5);
    /* The earlier fill is gone after the resize: the last pixel of the 10 by 5 area reads white. */
    CHECK(vellum_window_pixel(window, 9, 4) == 0x00FFFFFFu);

    vellum_window_destroy(window); /* also ends the paint left open above */
    CHECK(vellum_window_pixel(window, 0, 0) == 0u);
    vellum_window_destroy(window); /* unknown now: nothing happens */
}

/* Positions and frames as large as a host may give: sums saturate instead of wrapping. */
static void hugeGeometry(void) {
    VellumWindow* window = vellum_window_create(10, 10, INT32_MAX);
    VellumRect rect;
    int32_t x = 5, y = -5;
    CHECK(vellum_window_rect(window, &rect) == 1);
    /* The true size, 10 + 2 * INT32_MAX, does not fit in 32 bits, so the far edges stop at the
       limit. */
    CHECK(rect.left == 0 && rect.top == 0 && rect.right == INT32_MAX && rect.bottom == INT32_MAX);
    vellum_window_set_screen_position(window, INT32_MIN, INT32_MIN);
    CHECK(vellum_window_client_to_screen(window, &x, &y) == 1);
    /* Position and frame cancel to -1, which leaves 4 and -6. Limiting INT32_MAX + 5 on its way
       would lose the 5, so only the final sum may saturate. */
    CHECK(x == INT32_MIN + INT32_MAX + 5 && y == INT32_MIN + INT32_MAX - 5);
    vellum_window_destroy(window);

    window = vellum_window_create(10, 10, 100);
    vellum_window_set_screen_position(window, INT32_MAX - 50, INT32_MIN);
    x = 0, y = 0;
    CHECK(vellum_window_client_to_screen(window, &x, &y) == 1);
    /* Across, INT32_MAX - 50 + 100 passes the limit and stops there; down, the frame is simply
       added. Each axis is limited on its own. */
    CHECK(x == INT32_MAX && y == INT32_MIN + 100);
    CHECK(vellum_window_rect(window, &rect) == 1);
    CHECK(rect.left == INT32_MAX - 50 && rect.right == INT32_MAX && rect.bottom == INT32_MIN + 210);
    vellum_window_destroy(window);
}

static void bitmaps(void) {
    VellumBitmap* mono = vellum_bitmap_create(17, 5, 1);
    VellumBitmap* colour = vellum_bitmap_create(8, 8, 32);
    int32_t width = 0, height = 0, bpp = 0, stride = 0;
    CHECK(mono != NULL && colour != NULL);
    CHECK(vellum_bitmap_pixel(mono, 16, 4) == 0x00FFFFFFu);
    CHECK(vellum_bitmap_pixel(colour, 7, 7) == 0x00FFFFFFu);
    CHECK(vellum_bitmap_pixel(colour, 8, 0) == 0u);
    vellum_bitmap_set_pixel(colour, 2, 3, 0x000000FFu);
    CHECK(vellum_bitmap_pixel(colour, 2, 3) == 0x000000FFu);
    CHECK(vellum_bitmap_pixels(colour, &width, &height, &stride) != NULL && stride == 32);
    CHECK(vellum_bitmap_info(mono, &width, &height, &bpp) == 1 && width == 17 && bpp == 1);
    {
        /* Raw 1-bit rows: most significant bit first, set = white; a cleared bit reads black
           and a pixel set black clears its bit. */
        uint8_t* rows = vellum_bitmap_mono_rows(mono, &width, &height, &stride);
        /* 17 pixels need 3 bytes, and the row is padded to 4. */
        CHECK(rows != NULL && width == 17 && height == 5 && stride == 4);
        CHECK(rows[0] == 0xFFu);
        /* 0x7F is 01111111 in binary: only the leftmost pixel of row 2 turns black. */
        rows[stride * 2] = 0x7Fu;
        CHECK(vellum_bitmap_pixel(mono, 0, 2) == 0u && vellum_bitmap_pixel(mono, 1, 2) == 0x00FFFFFFu);
        vellum_bitmap_set_pixel(mono, 16, 4, 0);
        /* Pixel 16 is the first one in byte 16 / 8 = 2 of its row, so its bit is 0x80. */
        CHECK((rows[stride * 4 + 2] & 0x80u) == 0);
        /* The stride still held 4 from the call above; a refused call must reset it as well as
           return NULL. */
        CHECK(vellum_bitmap_mono_rows(colour, &width, &height, &stride) == NULL && stride == 0);
    }
    CHECK(vellum_bitmap_create(4, 4, 8) == NULL);
    vellum_bitmap_destroy(mono);
    vellum_bitmap_destroy(colour);
    /* This pixel was white while the bitmap lived, so 0 shows that the handle is no longer known. */
    CHECK(vellum_bitmap_pixel(mono, 0, 0) == 0u);
}

static void scriptAndClock(void) {
    VellumWindow* window = vellum_window_create(20, 20, 0);
    VellumLocalTime when, now;
    char* record;
    char* utf8;

    vellum_script_choose_command(window, 1);
    vellum_script_answer(window, VELLUM_IDYES);
    CHECK(vellum_script_pending(window) == 2);
    vellum_script_clear(window);
    CHECK(vellum_script_pending(window) == 0);
    CHECK(vellum_script_record_count(window) == 0);
    record = vellum_script_record_text(window);
    /* An empty record is still an allocated string, which the caller hands back through
       vellum_free. */
    CHECK(record != NULL && record[0] == '\0');
    vellum_free(record);

    memset(&when, 0, sizeof when);
    when.year = 2024, when.month = 3, when.day = 5, when.hour = 9, when.minute = 7, when.dayOfWeek = 2;
    vellum_set_clock(&when);
    vellum_local_time(&now);
    CHECK(now.year == 2024 && now.month == 3 && now.day == 5 && now.hour == 9 && now.minute == 7);
    /* The clock belongs to no window, so destroying the window would not end the fixed time;
       passing NULL does. */
    vellum_set_clock(NULL);
    vellum_local_time(&now);
    CHECK(now.year >= 2024);

    utf8 = vellum_text_to_utf8("\xe9");
    /* The single byte E9 is the code point U+00E9, which UTF-8 writes as the two bytes C3 A9. */
    CHECK(utf8 != NULL && strcmp(utf8, "\xc3\xa9") == 0);
    vellum_free(utf8);

    vellum_window_set_backend(window, NULL, NULL);
    vellum_window_destroy(window);
}

static void unknownHandles(void) {
    /* A readable address that the library never handed out: it has to be recognised as unknown,
       not used as a window. */
    VellumWindow* bogus = (VellumWindow*)&failures;
    uint32_t command = 5;
    vellum_window_fill(NULL, 1);
    vellum_window_fill(bogus, 1);
    /* The output keeps its 5, so a call on an unknown window leaves the caller's variable alone. */
    CHECK(vellum_window_next_command(bogus, &command) == 0 && command == 5);
    CHECK(vellum_window_begin_paint(NULL, NULL, NULL, NULL, NULL, NULL) == NULL);
    vellum_window_end_paint(NULL, NULL);
    vellum_bitmap_destroy(NULL);
    CHECK(vellum_bitmap_pixel((VellumBitmap*)&failures, 0, 0) == 0u);
    vellum_script_press(bogus, NULL, 1);
    CHECK(vellum_script_record_count(bogus) == 0);
    vellum_free(NULL);
}

int main(void) {
    windowsAndPainting();
    hugeGeometry();
    bitmaps();
    scriptAndClock();
    unknownHandles();
    {
        VellumLiveObjects live;
        vellum_live_object_counts(&live);
        /* This must come after the groups. It also covers the paint that windowsAndPainting left
           open, whose device context has to go with its window. */
        CHECK(vellum_live_objects() == 0 && live.bitmaps == 0 && live.deviceContexts == 0 && live.menus == 0);
    }
    if (failures == 0) printf("host C test: all checks passed\n");
    return failures;
}
