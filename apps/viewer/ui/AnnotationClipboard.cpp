/*
 * Copies annotations to the desktop's clipboard and reads them back. An offer is encoded in full
 * at once and handed to GTK, which calls answer each time a program asks for one of the forms and
 * release when the offer is replaced or cleared. A request runs the other way: GTK delivers the
 * bytes later, and they are decoded and passed to the caller's callback.
 */
#include "ui/AnnotationClipboard.h"

#include "document/ClipboardPicture.h"
#include "Translation.h"

#include <memory>

namespace {

// Each number is registered beside its type in the target table, and GTK hands it back to answer
// to pick the bytes.
enum Target : guint { kRecords, kPng, kSvg };

// What the clipboard holds while the viewer owns it; GTK hands it back to clear.
struct Offer {
    std::string records, png, svg;
};

void answer(GtkClipboard*, GtkSelectionData* data, guint target, gpointer owner) {
    const Offer& offer = *static_cast<const Offer*>(owner);
    const std::string& bytes = target == kRecords ? offer.records : target == kPng ? offer.png : offer.svg;
    // Returning without setting data tells the asking program that this form is not to be had.
    if (bytes.empty()) return;
    gtk_selection_data_set(data, gtk_selection_data_get_target(data), 8, reinterpret_cast<const guchar*>(bytes.data()),
                           static_cast<gint>(bytes.size()));
}

void release(GtkClipboard*, gpointer owner) { std::unique_ptr<Offer> released(static_cast<Offer*>(owner)); }

}  // namespace

GtkClipboard* AnnotationClipboard::clipboard() { return gtk_clipboard_get(GDK_SELECTION_CLIPBOARD); }

void AnnotationClipboard::offer(const ClipboardRecords& records, const std::string& stampLibrary) {
    auto offer = std::make_unique<Offer>();
    offer->records = records.encode();
    const PageImage picture = ClipboardPicture::render(records, stampLibrary);
    offer->png = ClipboardPicture::png(picture);
    offer->svg = ClipboardPicture::svg(offer->png, picture.width(), picture.height());
    GtkTargetEntry targets[] = {{const_cast<gchar*>(ClipboardRecords::kTarget), 0, kRecords},
                                {const_cast<gchar*>("image/png"), 0, kPng},
                                {const_cast<gchar*>("image/svg+xml"), 0, kSvg}};
    // The records stand first in the table, so a count of 1 offers them alone when there is no
    // PNG; the SVG is made from the PNG and drops out with it.
    const guint count = offer->png.empty() ? 1 : 3;
    // If GTK refuses the offer it never calls release, so the unique_ptr keeps it and frees it
    // here.
    if (gtk_clipboard_set_with_data(clipboard(), targets, count, answer, release, offer.get()))
        static_cast<void>(offer.release());  // the clipboard's now, until it calls release
}

void AnnotationClipboard::request(Received received) {
    // The callback must outlive this call, so it goes on the heap; the lambda takes it back and
    // frees it after its one use.
    auto pending = std::make_unique<Received>(std::move(received));
    gtk_clipboard_request_contents(
        clipboard(), gdk_atom_intern_static_string(ClipboardRecords::kTarget),
        +[](GtkClipboard*, GtkSelectionData* data, gpointer pending) {
            std::unique_ptr<Received> received(static_cast<Received*>(pending));
            const gint length = data ? gtk_selection_data_get_length(data) : -1;
            if (length <= 0) return (*received)(std::nullopt, _("the clipboard holds no annotations"));
            const std::string text(reinterpret_cast<const char*>(gtk_selection_data_get_data(data)), static_cast<size_t>(length));
            std::string reason;
            std::optional<ClipboardRecords> records = ClipboardRecords::decode(text, reason);
            (*received)(std::move(records), reason);
        },
        pending.release());
}
