#ifndef VELLUM_POPPLER_ABI_H
#define VELLUM_POPPLER_ABI_H
/* The PDF page reader module (libvellum-poppler.so): poppler-glib behind a few C entry
   points, which the programs load the first time they open a PDF (apps/pages/PopplerLibrary)
   so that their other runs do not map poppler and what it pulls in. Private to the
   programs: its interface changes with them. */
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define VELLUM_POPPLER_MODULE "libvellum-poppler.so"

#define VELLUM_POPPLER_OK            0
#define VELLUM_POPPLER_ENCRYPTED     1 /* the password is missing or does not open it */
#define VELLUM_POPPLER_DAMAGED       2 /* not a PDF, or one that cannot be read */
#define VELLUM_POPPLER_NO_PAGE       3
#define VELLUM_POPPLER_OUT_OF_MEMORY 4 /* the page was drawn incompletely for want of memory */
#define VELLUM_POPPLER_NOT_DRAWN     5 /* drawing failed (the reason follows) */

typedef struct VellumPopplerDocument VellumPopplerDocument;

/* Opens the document at `uri` (a file: URI), with `password` when not null. On failure
   *document is null and `reason` (when not null) holds poppler's words, cut to fit
   reasonSize bytes with its terminating zero. */
__attribute__((visibility("default"))) int32_t vellum_poppler_open(const char* uri, const char* password,
                                                                   VellumPopplerDocument** document, char* reason,
                                                                   size_t reasonSize);
/* Releases a document from vellum_poppler_open; null is ignored. */
__attribute__((visibility("default"))) void vellum_poppler_close(VellumPopplerDocument* document);
__attribute__((visibility("default"))) int32_t vellum_poppler_page_count(VellumPopplerDocument* document);
/* The size of page `index` (0-based) in points. */
__attribute__((visibility("default"))) int32_t vellum_poppler_page_size(VellumPopplerDocument* document, int32_t index,
                                                                        double* width, double* height);
/* Draws page `index` on white into `pixels`, width x height 32-bit pixels (cairo's RGB24,
   rows of width * 4 bytes), at `dpi`. */
__attribute__((visibility("default"))) int32_t vellum_poppler_draw_page(VellumPopplerDocument* document, int32_t index,
                                                                        unsigned char* pixels, int32_t width,
                                                                        int32_t height, double dpi, char* reason,
                                                                        size_t reasonSize);

#ifdef __cplusplus
}
#endif

#endif /* VELLUM_POPPLER_ABI_H */
