/*
 * Returns the option's value first and reads the environment only when it is absent.
 */
#include "PdfPassword.h"

#include "Arguments.h"

#include <cstdlib>

std::string PdfPassword::of(const Arguments& args)
{
    if (const auto given = args.value("--password"))
        return *given;
    const char* variable = std::getenv(kVariable);
    return variable ? variable : "";
}
