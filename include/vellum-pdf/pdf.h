/* Vellum PDF bridge: annotations to and from standard PDF annotations (C linkage).
 *
 * libvellum-pdf.so sits on libvellum's public C ABI only. Export writes every annotation
 * of a container as the PDF annotation of its kind, with an appearance stream drawn from
 * the same geometry and colours as the library's burn, and a private key holding the
 * annotation's record; import reads the standard annotations of any PDF back into a
 * container. Texts are Windows-1252 bytes, as everywhere in Vellum.
 *
 * Results: a count (0 or more) on success, -1 on failure with the reason in
 * vellum_pdf_last_error. No call raises an exception or aborts the host. An output file
 * is never the input file, and is replaced whole or not at all.
 */
#ifndef VELLUM_PDF_H
#define VELLUM_PDF_H

#include <stdint.h>

#if defined(__GNUC__) || defined(__clang__)
#define VELLUM_PDF_API __attribute__((visibility("default")))
#else
#define VELLUM_PDF_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Codes of vellum_pdf_last_error. */
#define VELLUM_PDF_ERROR_NONE       0
#define VELLUM_PDF_ERROR_FILE       1  /* a file could not be read or written */
#define VELLUM_PDF_ERROR_DAMAGED    2  /* a PDF, picture or container that cannot be read */
#define VELLUM_PDF_ERROR_ENCRYPTED  3  /* a PDF that needs a password to open */
#define VELLUM_PDF_ERROR_SIGNED     4  /* a signed PDF: adding annotations would break the signature */
#define VELLUM_PDF_ERROR_ARGUMENT   5  /* the call was refused for its arguments */
#define VELLUM_PDF_ERROR_UNSUPPORTED 6 /* a document of a form the bridge does not read */
#define VELLUM_PDF_ERROR_LIBRARY    7  /* libvellum refused (its reason follows) */

/* Who is named as each annotation's author (/T, the "author" attribute in XFDF). */
#define VELLUM_PDF_AUTHOR_LOGIN 0 /* the login name */
#define VELLUM_PDF_AUTHOR_GIVEN 1 /* the text in `author` */
#define VELLUM_PDF_AUTHOR_NONE  2 /* nobody: no /T */

#define VELLUM_PDF_OPTIONS_VERSION 2 /* 1: the fields before atShownResolution */

typedef struct VellumPdfOptions {
    int32_t version;        /* VELLUM_PDF_OPTIONS_VERSION */
    int32_t flatten;        /* export: draw the appearances into the page content, no annotations */
    int32_t authorMode;     /* VELLUM_PDF_AUTHOR_* */
    const char* author;     /* with VELLUM_PDF_AUTHOR_GIVEN (Windows-1252) */
    /* The resolution at which a PDF document's pages are rasterised for annotating (the
       viewer's 150 dpi), and the one taken on import for a page that does not say; 0: 150. */
    double pdfResolution;
    const char* stampLibrary; /* the stamp library for drawing stamps; null or "": none */
    const char* password;     /* import and export of a PDF: its user or owner password; null: none */
    /* A PDF's pages at pdfResolution even where Vellum wrote another resolution into them
       (a PDF made of a picture's pages, opened as a PDF the way the viewer opens it);
       records of another resolution are then rebuilt from the standard keys. */
    int32_t atShownResolution;
} VellumPdfOptions;

/* Fills the defaults: login name as author, no flattening, 150 dpi. */
VELLUM_PDF_API void vellum_pdf_default_options(VellumPdfOptions* options);

/* Writes `output`: the document (a PDF, or a TIFF, PNG or JPEG picture, whose pages become
   the PDF's pages at their own resolution) with the annotations of `container` (the host's
   container string in its in-memory form, as the Stream functions of annotation.h hold it)
   on their pages. Result: the number of annotations written. options may be null. */
VELLUM_PDF_API int32_t vellum_pdf_export(const char* document, const char* container, const char* output,
                                         const VellumPdfOptions* options);
/* As vellum_pdf_export with the container read from a file as the library writes them. */
VELLUM_PDF_API int32_t vellum_pdf_export_file(const char* document, const char* containerFile, const char* output,
                                              const VellumPdfOptions* options);

/* What an import found. */
typedef struct VellumPdfImportReport {
    int32_t imported;    /* annotations taken in */
    int32_t restored;    /* of those, records given back unchanged from the private key */
    int32_t rebuilt;     /* of those, rebuilt from the standard keys */
    int32_t skipped;     /* annotations of subtypes without a Vellum kind (links, fields, ...) */
    int32_t unreadable;  /* annotations of a known subtype without usable geometry */
    int32_t beyondPages; /* annotations on pages above 100, which no container keeps */
    int32_t overflow;    /* annotations past 300 on one page, which no layer keeps */
    int32_t bounded;     /* point lists cut at 2^20 points */
} VellumPdfImportReport;

/* Reads the annotations of the PDF `input` into *container: a new container string from
   malloc (release with vellum_free), or null when no page has any. report may be null.
   Result: the number of annotations taken in. */
VELLUM_PDF_API int32_t vellum_pdf_import(const char* input, const VellumPdfOptions* options, char** container,
                                         VellumPdfImportReport* report);
/* The number of annotations of the PDF that import would take in (0 for none), or -1. */
VELLUM_PDF_API int32_t vellum_pdf_count_annotations(const char* input, const VellumPdfOptions* options);

/* XFDF (ISO 19444-1): the annotations that vellum_pdf_export would add to the document's
   pages, written as an XFDF file that names the document, with each page's frame in
   Vellum's namespace (readers ignore it) so that import needs no document. A signed PDF
   is not refused: nothing is written into it. Result: the number of annotations written. */
VELLUM_PDF_API int32_t vellum_pdf_export_xfdf(const char* document, const char* container, const char* output,
                                              const VellumPdfOptions* options);
VELLUM_PDF_API int32_t vellum_pdf_export_xfdf_file(const char* document, const char* containerFile, const char* output,
                                                   const VellumPdfOptions* options);

/* Reads the annotations of the XFDF file `input` into *container, as vellum_pdf_import does.
   The pages are placed by `document` (a PDF or picture) when it is not null or "", else by
   the frames Vellum wrote into the file, else by the document its f element's href names beside it;
   with none of them the import is refused (VELLUM_PDF_ERROR_ARGUMENT). */
VELLUM_PDF_API int32_t vellum_pdf_import_xfdf(const char* input, const char* document, const VellumPdfOptions* options,
                                              char** container, VellumPdfImportReport* report);

/* The last failure on the calling thread: its code, and in *message (when not null) a
   text naming the file and the reason; VELLUM_PDF_ERROR_NONE and "" after a call that
   succeeded. The text stays valid until the next call on this thread. */
VELLUM_PDF_API int32_t vellum_pdf_last_error(const char** message);

#ifdef __cplusplus
}
#endif

#endif /* VELLUM_PDF_H */
