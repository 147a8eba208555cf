// Text-mode reading of arbitrary bytes, and the round trip of what reading yields: text
// without CR and 0x1A written in text mode reads back unchanged.
#include "platform/kernel/TextMode.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace vellum::kernel;
    const std::string text = fromTextModeBytes({reinterpret_cast<const char*>(data), size});
    if (text.find('\r') != std::string::npos || text.find('\x1a') != std::string::npos
        || text.size() > size) {
        std::fprintf(stderr, "text-mode reading kept a CR or 0x1A, or grew\n");
        std::abort();
    }
    if (fromTextModeBytes(toTextModeBytes(text)) != text) {
        std::fprintf(stderr, "text-mode round trip changed the text\n");
        std::abort();
    }
    return 0;
}
