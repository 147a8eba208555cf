// Stand-ins for the reader modules that lack one entry point each (OMIT_<name>), for the
// loader's failure messages. They read nothing.
#include <cstdint>

#define EXPORTED extern "C" __attribute__((visibility("default")))

#if defined(GRAPHICS_MODULE)
#ifndef OMIT_InitDll
EXPORTED int32_t InitDll(int32_t, const void*) { return 1; }
#endif
#ifndef OMIT_readjpgfile
EXPORTED int32_t readjpgfile() { return 0; }
#endif
#ifndef OMIT_readbmpfile
EXPORTED int32_t readbmpfile() { return 0; }
#endif
#ifndef OMIT_readpcdfile
EXPORTED int32_t readpcdfile() { return 0; }
#endif
#ifndef OMIT_readpcxfile
EXPORTED int32_t readpcxfile() { return 0; }
#endif
#ifndef OMIT_readpngfile
EXPORTED int32_t readpngfile() { return 0; }
#endif
#ifndef OMIT_readgiffile
EXPORTED int32_t readgiffile() { return 0; }
#endif
#else
#ifndef OMIT_InitDLL
EXPORTED int32_t InitDLL(int32_t, const void*) { return 1; }
#endif
#ifndef OMIT_readtiffile
EXPORTED int32_t readtiffile() { return 0; }
#endif
#endif
