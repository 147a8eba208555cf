// poppler-glib behind the module's C entry points (PopplerAbi.h).
#include "PopplerAbi.h"

#include <poppler.h>

#include <cerrno>
#include <cstdio>
#include <memory>

// What callers hold as an opaque handle, from a successful open until close.
struct VellumPopplerDocument {
    PopplerDocument* document;  // owned: one reference
};

namespace {

// Lets unique_ptr drop a GObject reference on every return path; used for documents and pages
// alike.
struct ObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};

// Copies a message into the caller's buffer, cut to fit and always terminated: "no such page" in 5
// bytes becomes "no s". Passing the text through "%s" keeps percent signs in it from being read as
// formats.
void tell(char* reason, size_t size, const char* text) {
    if (reason && size > 0) std::snprintf(reason, size, "%s", text ? text : "");
}

// The page, or null when there is no such page.
std::unique_ptr<PopplerPage, ObjectUnref> page(VellumPopplerDocument* document, int32_t index) {
    // The index is checked before poppler is asked for the page: a document of 3 pages accepts 0
    // to 2.
    if (!document || index < 0 || index >= poppler_document_get_n_pages(document->document)) return nullptr;
    return std::unique_ptr<PopplerPage, ObjectUnref>(poppler_document_get_page(document->document, index));
}

}  // namespace

extern "C" int32_t vellum_poppler_open(const char* uri, const char* password, VellumPopplerDocument** document,
                                       char* reason, size_t reasonSize) {
    // Cleared first, so that a success, or a failure without words, leaves an empty string and not
    // old text.
    tell(reason, reasonSize, "");
    if (!document) return VELLUM_POPPLER_DAMAGED;
    *document = nullptr;
    g_autoptr(GError) failure = nullptr;
    std::unique_ptr<PopplerDocument, ObjectUnref> opened(poppler_document_new_from_file(uri, password, &failure));
    if (!opened) {
        tell(reason, reasonSize, failure ? failure->message : nullptr);
        // The domain is compared along with the code, since GError codes are only unique within
        // their domain. Every other failure counts as damaged.
        const bool locked = failure && failure->domain == POPPLER_ERROR && failure->code == POPPLER_ERROR_ENCRYPTED;
        return locked ? VELLUM_POPPLER_ENCRYPTED : VELLUM_POPPLER_DAMAGED;
    }
    *document = new VellumPopplerDocument{opened.release()};
    return VELLUM_POPPLER_OK;
}

extern "C" void vellum_poppler_close(VellumPopplerDocument* document) {
    if (!document) return;
    // The reference goes before the wrapper that holds its pointer. The handle is invalid
    // afterwards.
    g_object_unref(document->document);
    delete document;
}

extern "C" int32_t vellum_poppler_page_count(VellumPopplerDocument* document) {
    return document ? poppler_document_get_n_pages(document->document) : 0;
}

extern "C" int32_t vellum_poppler_page_size(VellumPopplerDocument* document, int32_t index, double* width, double* height) {
    const auto found = page(document, index);
    // Without a page the outputs are left untouched; either output may be null.
    if (!found) return VELLUM_POPPLER_NO_PAGE;
    double points[2] = {0, 0};
    poppler_page_get_size(found.get(), &points[0], &points[1]);
    if (width) *width = points[0];
    if (height) *height = points[1];
    return VELLUM_POPPLER_OK;
}

extern "C" int32_t vellum_poppler_draw_page(VellumPopplerDocument* document, int32_t index, unsigned char* pixels,
                                            int32_t width, int32_t height, double dpi, char* reason, size_t reasonSize) {
    tell(reason, reasonSize, "");
    const auto found = page(document, index);
    if (!found) {
        tell(reason, reasonSize, "no such page");
        return VELLUM_POPPLER_NO_PAGE;
    }
    // The surface draws straight into the caller's memory, which must hold width * 4 * height
    // bytes and outlive this call's drawing. Being declared first, it is destroyed after the
    // context that uses it.
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_RGB24, width, height, width * 4), cairo_surface_destroy);
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), cairo_destroy);
    // The page starts white.
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_paint(cr.get());
    // Poppler draws in points, 72 to the inch. At 144 dpi the scale is 2, so a page 612 points
    // wide covers 1224 pixels.
    cairo_scale(cr.get(), dpi / 72, dpi / 72);
    // poppler leaves out what it cannot allocate and draws on: a failed allocation
    // (ENOMEM) tells of a page drawn incompletely.
    errno = 0;
    poppler_page_render(found.get(), cr.get());
    cairo_surface_flush(surface.get());
    // Tested before cairo's status, so a shortage of memory wins when both report trouble, and the
    // reason then stays empty.
    if (errno == ENOMEM) return VELLUM_POPPLER_OUT_OF_MEMORY;
    // Cairo's errors stick to the context, including one from creating the surface, so this single
    // check covers the steps above.
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
        tell(reason, reasonSize, cairo_status_to_string(cairo_status(cr.get())));
        return VELLUM_POPPLER_NOT_DRAWN;
    }
    return VELLUM_POPPLER_OK;
}
