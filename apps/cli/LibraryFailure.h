#pragma once
// A failed call of the library as the tool reports it: the library's own reason
// (vellum_last_error) when it gave one, else `fallback`, about `file`.
#include "CliFailure.h"

#include <vellum/host.h>

#include <string>

inline CliFailure libraryFailure(const std::string& file, const std::string& fallback)
{
    const char* message = nullptr;
    if (vellum_last_error(&message) != VELLUM_ERROR_NONE && message && *message)
        return CliFailure(CliFailure::failed, message);
    return CliFailure::about(file, fallback);
}
