#pragma once
// Results of dialogs and message boxes (the buttons pressed).
#include <cstdint>

namespace vellum::ui {

enum DialogResult : int32_t {
    IDOK = 1,
    IDCANCEL = 2,
    IDABORT = 3,
    IDRETRY = 4,
    IDIGNORE = 5,
    IDYES = 6,
    IDNO = 7,
};

}  // namespace vellum::ui
