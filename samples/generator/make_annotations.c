/* Writes the sample annotations of the sample letter through the library itself: each
 * page's records are read into a layer (StreamLoadAnnotation) and saved as that page of
 * the container file (SaveAnnotation), so the file is exactly what the viewer writes.
 *
 *   make_annotations <container.vlm>
 */
#include <vellum/annotation.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

struct SamplePage {
    unsigned page;
    const char* records[8]; /* "[TAG] payload", null-terminated list */
};

/* Payloads (colours 0x00BBGGRR in hexadecimal):
   RECTANGLE, ELLIPSE: left top width height penWidth penStyle fillMode pattern foreColor backColor
   HILITE: left top width height colour
   LINE, POINTER: x1 y1 x2 y2 penWidth penStyle colour (a pointer's head at x2 y2)
   POLYLINE, FREEHAND: count penWidth penStyle colour, then "\a x y " per point
   POLYGON: count penWidth penStyle fillMode pattern foreColor backColor, then the points */
static const struct SamplePage pages[] = {
    {0, {"[RECTANGLE] 104 784 1066 150 3 0 1 100 FF FFFFFF",      /* the damp cartons paragraph, red */
         "[RECTANGLE] 560 270 560 150 1 1 1 100 C00000 FFFFFF",   /* room for a reply note, dashed blue */
         "[RECTANGLE] 150 1124 960 34 1 0 1 2 FF0000 FFFFFF",     /* the total, hatched in blue */
         "[HILITE] 114 536 770 32 FFFF",                          /* the subject line, yellow */
         "[POINTER] 640 430 500 532 2 0 C00000",                  /* from the note's room to the subject */
         "[FREEHAND] 9 3 0 FF\a 62 815 \a 66 820 \a 70 826 \a 74 831 \a 78 834 \a 82 828 \a 88 818 "
         "\a 94 806 \a 100 794 ",                                 /* a tick beside the damp cartons */
         NULL}},
    {1, {"[RECTANGLE] 110 425 380 130 2 0 1 100 8000 FFFFFF",     /* the signature, green */
         "[ELLIPSE] 100 538 222 54 2 0 1 100 8000 FFFFFF",        /* the signatory's name, green */
         "[POLYGON] 6 1 0 1 2 C00000 FFFFFF\a 110 660 \a 250 652 \a 395 662 \a 398 690 \a 250 698 "
         "\a 108 690 ",                                            /* the enclosure, hatched in blue */
         NULL}},
    {2, {"[RECTANGLE] 815 665 270 270 4 0 1 100 FF FFFFFF",       /* the stamp, red */
         "[LINE] 148 484 984 484 3 0 FF",                          /* the total underlined, red */
         "[POLYLINE] 4 2 0 FF\a 830 690 \a 760 640 \a 760 560 \a 700 500 ", /* from the stamp to the total */
         NULL}},
};

/* A container of one page holding `records` (header, one directory line, the block). */
static char* one_page_container(unsigned page, const char* const* records) {
    size_t block = 0;
    for (const char* const* r = records; *r; ++r) block += strlen(*r) + 24;
    char* text = malloc(64 + block);
    if (!text) return NULL;
    char* body = text + 47;
    size_t used = 0;
    for (const char* const* r = records; *r; ++r) used += (size_t)sprintf(body + used, "%zu %s\n", strlen(*r) + 1, *r);
    char head[48];
    snprintf(head, sizeof head, "%10zu %10d\n%2u %10d %10zu\n", 47 + used, 25, page, 47, used);
    memcpy(text, head, 47);
    return text;
}

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: make_annotations <container.vlm>\n");
        return 2;
    }
    VellumWindow* window = vellum_window_create(1275, 1650, 0);
    InitAnnotation(1, window, 0, NULL, 0, "");
    int status = 0;
    for (size_t i = 0; i < sizeof pages / sizeof pages[0] && status == 0; ++i) {
        int expected = 0;
        while (pages[i].records[expected]) ++expected;
        char* container = one_page_container(pages[i].page, pages[i].records);
        const int loaded = container ? StreamLoadAnnotation(1, pages[i].page, container) : 0;
        free(container);
        if (loaded != expected) {
            fprintf(stderr, "make_annotations: page %u: %d of %d records read\n", pages[i].page, loaded, expected);
            status = 1;
        } else if (SaveAnnotation(1, pages[i].page, argv[1]) <= 0) {
            fprintf(stderr, "make_annotations: page %u could not be saved to %s\n", pages[i].page, argv[1]);
            status = 1;
        }
    }
    DestroyAnnotation(1);
    vellum_window_destroy(window);
    return status;
}
