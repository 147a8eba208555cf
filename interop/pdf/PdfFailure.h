#pragma once
// A failure of the bridge: a code of vellum_pdf_last_error and a reason that names the file.
#include <vellum-pdf/pdf.h>

#include <stdexcept>
#include <string>

class PdfFailure : public std::runtime_error {
public:
    PdfFailure(int32_t code, const std::string& reason) : std::runtime_error(reason), code_(code) {}
    static PdfFailure about(int32_t code, const std::string& file, const std::string& reason)
    {
        return PdfFailure(code, file + ": " + reason);
    }
    int32_t code() const { return code_; }

private:
    int32_t code_;
};
