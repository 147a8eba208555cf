#pragma once
// A PDF's user or owner password: --password PW, else $VELLUM_PDF_PASSWORD. A command line
// is shown to every user of the machine in its list of processes; a program's environment
// only to its own user.
#include <string>

class Arguments;

class PdfPassword {
public:
    static constexpr const char* kVariable = "VELLUM_PDF_PASSWORD";
    // Empty when neither gives one.
    static std::string of(const Arguments& args);
};
