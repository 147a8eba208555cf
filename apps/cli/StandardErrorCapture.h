#pragma once
// Standard error (the descriptor, so that child processes and the library's own writes
// are caught too) sent into memory for a while, then restored.
#include "FileDescriptor.h"

#include <string>

class StandardErrorCapture {
public:
    // Throws CliFailure when the descriptors cannot be set up.
    StandardErrorCapture();
    // Restores standard error if finish() was not called.
    ~StandardErrorCapture();
    StandardErrorCapture(const StandardErrorCapture&) = delete;
    StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;

    // Restores standard error and gives what was written to it meanwhile.
    std::string finish();

private:
    void restore();

    FileDescriptor memory_;
    FileDescriptor saved_;
    bool restored_ = false;
};
