#pragma once
// A recovery file read and checked on a thread of its own (it may be as large as a
// container can be), its contents handed to `done` on the main loop's thread. Ending the
// reading before then (destroying it) waits for the thread and drops the contents.
#include "document/RecoveryFile.h"

#include <glib.h>

#include <functional>
#include <memory>
#include <thread>

class RecoveryReading {
public:
    RecoveryReading(const RecoveryFile& file, std::function<void(RecoveryFile::Contents)> done);
    ~RecoveryReading();
    RecoveryReading(const RecoveryReading&) = delete;
    RecoveryReading& operator=(const RecoveryReading&) = delete;

    // The contents were handed over.
    bool delivered() const { return delivered_; }

private:
    static gboolean deliver(gpointer self);

    struct SourceUnref {
        void operator()(GSource* source) const {
            g_source_destroy(source);
            g_source_unref(source);
        }
    };

    std::function<void(RecoveryFile::Contents)> done_;
    RecoveryFile::Contents contents_;
    bool delivered_ = false;
    std::unique_ptr<GSource, SourceUnref> source_;  // attached by the thread once it has read
    std::thread reader_;
};
