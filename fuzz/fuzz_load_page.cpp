// Loading a page from an arbitrary string: the first byte chooses the page, the rest is
// the container. Records of known kinds are built into a layer's table.
#include "FuzzSupport.h"

#include "frame/LayerRegistry.h"
#include "frame/LayerState.h"
#include "store/LayerPages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace vellum;
    static std::shared_ptr<LayerState> layer = LayerRegistry::instance().create(1);
    fuzz::Input input{data, size};
    const uint32_t page = input.page();
    const int32_t count = LayerPages::LoadPage(*layer, page, input.rest());
    if (count < 0 || count > AnnotationTable::capacity || count != layer->table.count())
        fuzz::fail("LoadPage result is not the table's count");
    // What was loaded saves again into a sound container.
    const ContainerEdit saved = LayerPages::PutPage(*layer, page, "");
    fuzz::checkEdit(saved, "");
    layer->table.destroyAll();
    return 0;
}
