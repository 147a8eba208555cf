/* Vellum: the annotation layer's exported functions (C linkage).
 *
 * Every function takes the host's layer key first. A key that names no live layer,
 * or a handle that the library does not know, makes the call do nothing (and return
 * 0 where it returns a value). No call raises an exception or aborts the host.
 */
#ifndef VELLUM_ANNOTATION_H
#define VELLUM_ANNOTATION_H

#include <stdint.h>
#include <vellum/host.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Mouse message codes accepted by MouseMon. */
#define VELLUM_WM_MOUSEMOVE   0x0200u
#define VELLUM_WM_LBUTTONDOWN 0x0201u
#define VELLUM_WM_LBUTTONUP   0x0202u
#define VELLUM_WM_RBUTTONDOWN 0x0204u

/* The pointer position as MouseMon's second parameter: x in the low 16 bits, y in the
   high 16 bits, both unsigned (a position left of or above the client area wraps). */
#define VELLUM_MAKE_POSITION(x, y) \
  ((uint32_t)(((uint32_t)(uint16_t)(x)) | (((uint32_t)(uint16_t)(y)) << 16)))

/* Menu command numbers that the library's popup menus post to the host window. */
#define VELLUM_CMD_TOOL_FIRST      1u   /* 1..12: start the tool of that kind */
#define VELLUM_CMD_TOOL_LAST       12u
#define VELLUM_CMD_DELETE          228u
#define VELLUM_CMD_BRING_TO_FRONT  514u
#define VELLUM_CMD_SEND_TO_BACK    515u
#define VELLUM_CMD_EDIT_SHAPE      521u

/* Called once after every creation by mouse with the layer's callback argument. */
typedef void (*VellumCreationCallback)(int32_t argument);

/* ---- Layers ---------------------------------------------------------------- */
VELLUM_API void    InitAnnotation(int32_t key, VellumWindow* window, int32_t callbackArgument, VellumCreationCallback creationCallback, int32_t reserved, const char* stampLibraryPath);
VELLUM_API void    DestroyAnnotation(int32_t key);
VELLUM_API int32_t IsAnnotation(int32_t key);
VELLUM_API void    ClearAnnotation(int32_t key);

/* ---- Drawing --------------------------------------------------------------- */
VELLUM_API void    DrawAnnotation(int32_t key, double zoom, int32_t originX, int32_t originY, int32_t offsetX, int32_t offsetY, int32_t border, VellumDC* dc);
VELLUM_API void    HardDrawAnnotation(int32_t key, VellumBitmap* bitmap);

/* ---- Mouse and menu events ------------------------------------------------- */
VELLUM_API void    MouseMon(int32_t key, uint32_t message, uint32_t firstParameter, uint32_t secondParameter);
VELLUM_API void    RubberBandOFF(int32_t key);
VELLUM_API void    MenuMsg(int32_t key, uint32_t command);

/* ---- Persistence, creation and page operations (store) ----------------------
   Declarations of the store's exported functions go in this section. */

/* ---- end of the store section ---------------------------------------------- */

#ifdef __cplusplus
}
#endif

#endif /* VELLUM_ANNOTATION_H */
