// RemovePage on an arbitrary string, as a new string and in place.
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace vellum;
    fuzz::Input input{data, size};
    const uint32_t page = input.page();
    const ContainerEdit edit = PageOperations::RemovePage(page, input.rest());
    fuzz::checkEdit(edit, input.rest());
    fuzz::checkInPlace(edit, input.rest());
    return 0;
}
