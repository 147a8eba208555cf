#include "document/RecoveryReading.h"

RecoveryReading::RecoveryReading(const RecoveryFile& file, std::function<void(RecoveryFile::Contents)> done)
    : done_(std::move(done)), source_(g_idle_source_new()) {
    g_source_set_callback(source_.get(), deliver, this, nullptr);
    GMainContext* context = g_main_context_ref_thread_default();
    reader_ = std::thread([this, path = file.path(), context] {
        contents_ = RecoveryFile::read(path);
        // Attaching is the thread's last touch of this object: the main loop's thread
        // sees the contents only after it.
        g_source_attach(source_.get(), context);
        g_main_context_unref(context);
    });
}

RecoveryReading::~RecoveryReading() {
    reader_.join();
    source_.reset();
}

gboolean RecoveryReading::deliver(gpointer data) {
    auto* self = static_cast<RecoveryReading*>(data);
    self->delivered_ = true;
    // `done` may end this reading: nothing of it is touched after the call.
    auto done = std::move(self->done_);
    done(std::move(self->contents_));
    return G_SOURCE_REMOVE;
}
