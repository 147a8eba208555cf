/* The smallest host of Vellum, in C: a window through host.h, a layer on it, a container
   loaded, the layer painted, the annotations burnt into a page and the page written as a
   PNG (through libpng). Exit status 0 when every step worked and nothing leaked.

   Build against an installed Vellum:
     cc main.c $(pkg-config --cflags --libs vellum libpng) -o c-host */
#include <vellum/annotation.h>
#include <vellum/host.h>

#include <png.h>

#include <stdio.h>
#include <stdlib.h>

#define KEY 1

static int fail(const char* what)
{
    const char* reason = "";
    vellum_last_error(&reason);
    fprintf(stderr, "c-host: %s%s%s\n", what, *reason ? ": " : "", reason);
    return 1;
}

/* Rows of a 32-bit bitmap (0x00RRGGBB) as an 8-bit RGB PNG. */
static int writePng(VellumBitmap* page, const char* path)
{
    int32_t width = 0, height = 0, stride = 0, y = 0, x = 0;
    const uint32_t* pixels = vellum_bitmap_pixels(page, &width, &height, &stride);
    FILE* file = fopen(path, "wb");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, NULL, NULL, NULL);
    png_infop info = png ? png_create_info_struct(png) : NULL;
    png_bytep row = malloc((size_t)width * 3);
    int ok = pixels && file && info && row && !setjmp(png_jmpbuf(png));
    if (ok) {
        png_init_io(png, file);
        png_set_IHDR(png, info, (png_uint_32)width, (png_uint_32)height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (y = 0; y < height; ++y) {
            const uint32_t* line = (const uint32_t*)((const unsigned char*)pixels + (size_t)y * stride);
            for (x = 0; x < width; ++x) {
                row[3 * x] = (png_byte)(line[x] >> 16);
                row[3 * x + 1] = (png_byte)(line[x] >> 8);
                row[3 * x + 2] = (png_byte)line[x];
            }
            png_write_row(png, row);
        }
        png_write_end(png, NULL);
    }
    png_destroy_write_struct(&png, &info);
    free(row);
    if (file)
        fclose(file);
    return ok;
}

int main(int argc, char** argv)
{
    const char* png = argc > 1 ? argv[1] : "c-host.png";
    char* container = NULL;
    VellumWindow* window = vellum_window_create(320, 240, 0);
    VellumBitmap* page = vellum_bitmap_create(320, 240, 32);
    VellumDC* dc = NULL;
    int status = 0;

    InitAnnotation(KEY, window, 0, NULL, 0, "");
    /* A container of one page: a filled red rectangle made from numbers, saved to a string. */
    CreateRectangle(KEY, 40, 30, 120, 80, 2, 0, 2, 100, 0x0000FF, 0xFFFFFF);
    if (StreamSaveAnnotation(KEY, 0, &container) <= 0)
        status = fail("the page could not be saved");
    /* ... and loaded again, as a host does when the person turns to that page. */
    if (!status && StreamLoadAnnotation(KEY, 0, container) != 1)
        status = fail("the page could not be loaded");

    /* The host's paint message: its picture, then the annotations. */
    vellum_window_fill(window, 0xFFFFFF);
    vellum_window_invalidate(window, NULL, 0);
    dc = vellum_window_begin_paint(window, NULL, NULL, NULL, NULL, NULL);
    DrawAnnotation(KEY, 1.0, 0, 0, 0, 0, 0, dc);
    vellum_window_end_paint(window, dc);
    if (!status && vellum_window_pixel(window, 100, 70) != 0x0000FFu)
        status = fail("the rectangle was not painted");

    /* Burnt into the page at document scale, written as a PNG; a burn that ran out of
       memory part way lacks annotations and is not written as burnt. */
    HardDrawAnnotation(KEY, page);
    if (!status && vellum_last_error(NULL) == VELLUM_ERROR_NO_MEMORY)
        status = fail("the annotations could not all be burnt: out of memory");
    if (!status && vellum_bitmap_pixel(page, 100, 70) != 0x0000FFu)
        status = fail("the rectangle was not burnt");
    if (!status && !writePng(page, png))
        status = fail("the PNG could not be written");

    vellum_free(container);
    DestroyAnnotation(KEY);
    vellum_bitmap_destroy(page);
    vellum_window_destroy(window);
    if (vellum_live_objects() != 0)
        status = fail("platform objects leaked");
    if (!status)
        printf("%s\n", png);
    return status;
}
