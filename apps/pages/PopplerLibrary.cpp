/*
 * Loads the PDF module once and resolves its entry points, under a lock so that threads calling
 * get() together share one instance. That instance is stored only when every entry point was
 * found, so callers do not get a half-filled one.
 */
#include "PopplerLibrary.h"

#include "Translation.h"

#include <memory>
#include <mutex>

const PopplerLibrary* PopplerLibrary::get(std::string& error) {
    static std::mutex guard;
    static std::unique_ptr<PopplerLibrary> loaded;
    const std::lock_guard<std::mutex> lock(guard);
    if (loaded) return loaded.get();
    std::unique_ptr<PopplerLibrary> module(new PopplerLibrary);
    std::string reason;
    module->library_ = DynamicLibrary::open(VELLUM_POPPLER_MODULE, reason);
    const DynamicLibrary& library = module->library_;
    // Stops at the first failure; the return then drops the partly filled module and leaves
    // `loaded` empty.
    if (!library || !library.resolve("vellum_poppler_open", module->open, reason) ||
        !library.resolve("vellum_poppler_close", module->close, reason) ||
        !library.resolve("vellum_poppler_page_count", module->pageCount, reason) ||
        !library.resolve("vellum_poppler_page_size", module->pageSize, reason) ||
        !library.resolve("vellum_poppler_draw_page", module->drawPage, reason)) {
        error = Translation::format(_("the PDF reader (%1$s) cannot be loaded: %2$s"), VELLUM_POPPLER_MODULE, reason.c_str());
        return nullptr;
    }
    loaded = std::move(module);
    return loaded.get();
}
