"""The cffi builder of vellum._vellum, in API mode against the public headers.

Used by setup.py (``cffi_modules``) and by the CMake build, which asks it for the C
source only (``vellum_build.py --emit OUT.c``) and compiles that itself. The header and
library folders come from VELLUM_INCLUDE_DIR and VELLUM_LIBRARY_DIR, else from
pkg-config's ``vellum``, else from this checkout (include/ and build/default/src).
"""
import os
import shutil
import subprocess
import sys

from cffi import FFI

HERE = os.path.dirname(os.path.abspath(__file__))

# The declarations the package calls. The C compiler checks each against the real
# headers (API mode), so a signature that drifts from them fails the build.
CDEF = """
typedef struct VellumWindow VellumWindow;
typedef struct VellumDC VellumDC;
typedef struct VellumBitmap VellumBitmap;
typedef struct VellumRect { int32_t left, top, right, bottom; } VellumRect;
typedef void (*VellumCreationCallback)(int32_t argument);

#define VELLUM_WM_MOUSEMOVE ...
#define VELLUM_WM_LBUTTONDOWN ...
#define VELLUM_WM_LBUTTONUP ...
#define VELLUM_WM_RBUTTONDOWN ...

void    InitAnnotation(int32_t key, VellumWindow* window, int32_t callbackArgument, VellumCreationCallback creationCallback, int32_t reserved, const char* stampLibraryPath);
void    DestroyAnnotation(int32_t key);
int32_t IsAnnotation(int32_t key);
void    ClearAnnotation(int32_t key);
void    DrawAnnotation(int32_t key, double zoom, int32_t originX, int32_t originY, int32_t offsetX, int32_t offsetY, int32_t border, VellumDC* dc);
void    HardDrawAnnotation(int32_t key, VellumBitmap* bitmap);
void    MouseMon(int32_t key, uint32_t message, uint32_t firstParameter, uint32_t secondParameter);
void    RubberBandOFF(int32_t key);
void    MenuMsg(int32_t key, uint32_t command);

int32_t StreamSaveAnnotation(int32_t key, uint32_t page, char** container);
int32_t StreamLoadAnnotation(int32_t key, uint32_t page, const char* container);
char* vellum_container_from_file_form(const char* bytes, size_t length);
int32_t StreamRemoveAnnotation(int32_t key, uint32_t page, char* container);
int32_t StreamInsertAnnotation(int32_t key, uint32_t page, char* container);
int32_t StreamExchangeAnnotation(int32_t key, uint32_t firstPage, uint32_t secondPage, char* container);
int32_t StreamCopyAnnotationBounded(int32_t key, uint32_t sourcePage, const char* source, uint32_t destinationPage, char* destination, uint32_t capacity);

int32_t CreateRectangle(int32_t key, int32_t x, int32_t y, int32_t width, int32_t height, int32_t penWidth, int32_t penStyle, int32_t fillMode, int32_t pattern, uint32_t foreColor, uint32_t backColor);
int32_t CreateEllipse(int32_t key, int32_t x, int32_t y, int32_t width, int32_t height, int32_t penWidth, int32_t penStyle, int32_t fillMode, int32_t pattern, uint32_t foreColor, uint32_t backColor);
int32_t CreateHilite(int32_t key, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t color);
int32_t CreateLine(int32_t key, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t penWidth, int32_t penStyle, uint32_t color);
int32_t CreatePointer(int32_t key, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t penWidth, int32_t penStyle, uint32_t color);
int32_t CreatePolyline(int32_t key, const int32_t* xs, const int32_t* ys, int32_t count, int32_t penWidth, int32_t penStyle, uint32_t color);
int32_t CreateFreehand(int32_t key, const int32_t* xs, const int32_t* ys, int32_t count, int32_t penWidth, int32_t penStyle, uint32_t color);
int32_t CreatePolygon(int32_t key, const int32_t* xs, const int32_t* ys, int32_t count, int32_t penWidth, int32_t penStyle, int32_t fillMode, int32_t pattern, uint32_t foreColor, uint32_t backColor);
int32_t CreateImage(int32_t key, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t backColor, const char* pictureFileName);
int32_t CreateLabel(int32_t key, const char* text, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t labelColor, uint32_t textBackColor, uint32_t textColor, const char* faceName, int32_t fontHeight);
int32_t CreateNotes(int32_t key, const char* text, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t noteColor, uint32_t textBackColor, uint32_t textColor, const char* faceName, int32_t fontHeight);
int32_t CreateStamp(int32_t key, int32_t x, int32_t y, const char* stampName);
void DeleteByIndex(int32_t key, int32_t index);

VellumWindow* vellum_window_create(int32_t clientWidth, int32_t clientHeight, int32_t frame);
void vellum_window_destroy(VellumWindow* window);
VellumDC* vellum_window_begin_paint(VellumWindow* window, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom, int32_t* erase);
void vellum_window_end_paint(VellumWindow* window, VellumDC* dc);
int32_t vellum_window_next_command(VellumWindow* window, uint32_t* command);
uint32_t* vellum_window_pixels(VellumWindow* window, int32_t* width, int32_t* height, int32_t* strideBytes);
void vellum_window_set_client_size(VellumWindow* window, int32_t clientWidth, int32_t clientHeight);
void vellum_window_invalidate(VellumWindow* window, const VellumRect* rect, int32_t erase);

VellumBitmap* vellum_bitmap_create(int32_t width, int32_t height, int32_t bitsPerPixel);
void vellum_bitmap_destroy(VellumBitmap* bitmap);
uint32_t* vellum_bitmap_pixels(VellumBitmap* bitmap, int32_t* width, int32_t* height, int32_t* strideBytes);
uint8_t* vellum_bitmap_mono_rows(VellumBitmap* bitmap, int32_t* width, int32_t* height, int32_t* strideBytes);

void vellum_free(void* memory);
int32_t vellum_last_error(const char** message);
int32_t vellum_last_system_error(void);
int32_t vellum_live_objects(void);
char* vellum_text_to_utf8(const char* text);
char* vellum_text_from_utf8(const char* utf8);
char* vellum_text_unkept(const char* utf8);
int32_t vellum_text_code_page(void);
"""


def _pkg_config(option):
    if not shutil.which("pkg-config"):
        return None
    result = subprocess.run(["pkg-config", option, "vellum"], capture_output=True, text=True)
    if result.returncode != 0:
        return None
    return [word[2:] for word in result.stdout.split() if word[:2] in ("-I", "-L")]


def _folders():
    include = os.environ.get("VELLUM_INCLUDE_DIR")
    library = os.environ.get("VELLUM_LIBRARY_DIR")
    if not include:
        found = _pkg_config("--cflags-only-I")
        include = found[0] if found else os.path.join(HERE, "..", "include")
    if not library:
        found = _pkg_config("--libs-only-L")
        library = found[0] if found else os.path.join(HERE, "..", "build", "default", "src")
    return os.path.abspath(include), os.path.abspath(library)


def make_builder(include_dir=None, library_dir=None):
    """An FFI builder of vellum._vellum against the headers in include_dir."""
    if include_dir is None or library_dir is None:
        include_dir, library_dir = _folders()
    builder = FFI()
    builder.cdef(CDEF)
    builder.set_source(
        "vellum._vellum",
        "#include <vellum/annotation.h>\n#include <vellum/host.h>\n",
        include_dirs=[include_dir],
        library_dirs=[library_dir],
        runtime_library_dirs=[library_dir],
        libraries=["vellum"],
        py_limited_api=True,
    )
    return builder


ffibuilder = make_builder() if __name__ != "__main__" or "--emit" not in sys.argv else None

if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "--emit":
        make_builder(".", ".").emit_c_code(sys.argv[2])
    else:
        sys.exit("usage: vellum_build.py --emit OUT.c")
