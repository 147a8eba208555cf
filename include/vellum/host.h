/* Vellum host API: the host side of the platform layer.
 *
 * A host viewer creates a window here, paints its picture into the window's surface,
 * hands the window to the annotation library (annotation.h), forwards paint requests
 * through a paint device context, and reads back the commands that the library's popup
 * menus posted to the window. Menus, dialogs, message boxes and the colour, font and file
 * choosers reach the person through a UI backend: by default the headless scripted
 * backend (answers from a script, records everything shown), or callbacks of the host's
 * own (see VellumBackendCallbacks below).
 *
 * A host's round, in short (annotation functions: annotation.h):
 *   VellumWindow* w = vellum_window_create(width, height, 0);
 *   InitAnnotation(key, w, ...);
 *   mouse message:   MouseMon(key, message, 0, x | (y << 16));
 *                    while (vellum_window_next_command(w, &command)) MenuMsg(key, command);
 *   needs painting:  if (vellum_window_update_bounds(w, &bounds, NULL)) {
 *                        paint the picture into vellum_window_pixels(w, ...);
 *                        VellumDC* dc = vellum_window_begin_paint(w, NULL, NULL, NULL, NULL, NULL);
 *                        DrawAnnotation(key, zoom, originX, originY, offsetX, offsetY, 0, dc);
 *                        vellum_window_end_paint(w, dc);
 *                        show the surface to the person }
 *   at the end:      DestroyAnnotation(key); vellum_window_destroy(w);
 *
 * Conventions
 * - Colours are 0x00BBGGRR. Raw 32-bit pixels in memory are 0x00RRGGBB, which is
 *   cairo's CAIRO_FORMAT_RGB24 layout.
 * - Texts are Windows-1252 bytes, zero-terminated; vellum_text_to_utf8 and
 *   vellum_text_from_utf8 convert at the edge.
 * - A handle the library does not know (or null) makes a call do nothing and return 0.
 * - Strings returned as char* are allocated with malloc; release them with vellum_free.
 * - Everything runs on the host's thread; nothing here is thread-safe.
 */
#ifndef VELLUM_HOST_H
#define VELLUM_HOST_H

#include <stddef.h>
#include <stdint.h>

#if defined(__GNUC__) || defined(__clang__)
#define VELLUM_API __attribute__((visibility("default")))
#else
#define VELLUM_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef struct VellumWindow VellumWindow;
typedef struct VellumDC VellumDC;
typedef struct VellumBitmap VellumBitmap;
typedef struct VellumMenu VellumMenu;
typedef struct VellumDialog VellumDialog;

typedef struct VellumRect {
    int32_t left, top, right, bottom; /* right and bottom excluded */
} VellumRect;

/* ------------------------------------------------------------------------------------
 * Windows
 * ---------------------------------------------------------------------------------- */

/* A window whose window rectangle is the client area plus `frame` pixels on each side,
   answered by the scripted backend with an empty script. The surface starts white and
   the update region empty. Sizes of 0 or below (or too large for a surface) give an
   empty surface; null when out of memory. */
VELLUM_API VellumWindow* vellum_window_create(int32_t clientWidth, int32_t clientHeight, int32_t frame);
/* Destroying a window from inside a backend callback makes its handle unknown at once;
   the window itself is freed by the next vellum_window_create or vellum_window_destroy
   made outside any callback. */
VELLUM_API void vellum_window_destroy(VellumWindow* window);
/* Colour of one client pixel as 0x00BBGGRR; 0 outside the client area. */
VELLUM_API uint32_t vellum_window_pixel(VellumWindow* window, int32_t x, int32_t y);
/* Fill the whole surface with one colour (0x00BBGGRR), as a host painting its picture would. */
VELLUM_API void vellum_window_fill(VellumWindow* window, uint32_t color);
/* Paint: a device context clipped to the update region, which is then empty; erase tells
   whether an erase was asked. The rectangle out-parameters may be null. */
VELLUM_API VellumDC* vellum_window_begin_paint(VellumWindow* window, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom, int32_t* erase);
VELLUM_API void vellum_window_end_paint(VellumWindow* window, VellumDC* dc);
/* 1 and the next posted command, or 0 when the queue is empty. */
VELLUM_API int32_t vellum_window_next_command(VellumWindow* window, uint32_t* command);

/* Raw surface: rows of 32-bit 0x00RRGGBB pixels, strideBytes apart, top row first.
   Writable: a host may paint its picture straight into it. The pointer stays valid until
   the window is resized or destroyed. Null (and zero sizes) for an empty surface. */
VELLUM_API uint32_t* vellum_window_pixels(VellumWindow* window, int32_t* width, int32_t* height, int32_t* strideBytes);
/* Client size; 1 when the window is known. */
VELLUM_API int32_t vellum_window_client_size(VellumWindow* window, int32_t* width, int32_t* height);
/* A new client size: the surface is made anew (white), the whole client area becomes
   invalid with erase. */
VELLUM_API void vellum_window_set_client_size(VellumWindow* window, int32_t clientWidth, int32_t clientHeight);
/* Screen position of the window's outer top-left corner (default 0, 0); client point
   (0, 0) is at screen (x + frame, y + frame). */
VELLUM_API void vellum_window_set_screen_position(VellumWindow* window, int32_t x, int32_t y);
/* Window rectangle in screen coordinates, frame included; 1 when the window is known. */
VELLUM_API int32_t vellum_window_rect(VellumWindow* window, VellumRect* rect);
/* Client point to screen point; 1 when the window is known. */
VELLUM_API int32_t vellum_window_client_to_screen(VellumWindow* window, int32_t* x, int32_t* y);

/* Invalidate a client rectangle (null: the whole client area); erase != 0 asks for an
   erase at the next paint. Both accumulate until a paint takes them. */
VELLUM_API void vellum_window_invalidate(VellumWindow* window, const VellumRect* rect, int32_t erase);
/* Bounds of the update region without painting: 1 and the bounds when it is not empty,
   0 (bounds all zero) when it is. erase may be null. */
VELLUM_API int32_t vellum_window_update_bounds(VellumWindow* window, VellumRect* bounds, int32_t* erase);
/* The rectangles whose union is the update region: the number of rectangles; up to
   `capacity` of them are copied into `rects` (which may be null when capacity is 0). */
VELLUM_API int32_t vellum_window_update_rects(VellumWindow* window, VellumRect* rects, int32_t capacity);
/* Empties the update region without painting (as a host that repainted everything would). */
VELLUM_API void vellum_window_validate(VellumWindow* window);

/* Cursor confinement the library asked for: 1 and the rectangle (screen coordinates)
   while the cursor is confined, 0 when it is free. */
VELLUM_API int32_t vellum_window_cursor_clip(VellumWindow* window, VellumRect* rect);

/* Posts a command to the window's queue, as a chosen menu item does. */
VELLUM_API void vellum_window_post_command(VellumWindow* window, uint32_t command);

/* A device context on the whole surface (no update-region clip), as GetDC gives; release
   it with vellum_window_release_dc. */
VELLUM_API VellumDC* vellum_window_get_dc(VellumWindow* window);
VELLUM_API void vellum_window_release_dc(VellumWindow* window, VellumDC* dc);

/* ------------------------------------------------------------------------------------
 * Bitmaps (documents to burn annotations into)
 * ---------------------------------------------------------------------------------- */

/* The widest and highest bitmap, in pixels. A host that holds pages of its own keeps to this
   bound and VELLUM_BITMAP_MAX_PIXELS, so that every page it shows can be burnt. */
#define VELLUM_BITMAP_MAX_SIDE 32767
/* The most pixels of a bitmap (a gigabyte at 32 bits). */
#define VELLUM_BITMAP_MAX_PIXELS (INT64_C(1) << 28)
/* 1 or 32 bits, filled white; a size past the bound above gives an empty bitmap (width 0).
   A 1-bit bitmap is a bilevel page with a black and white colour table: annotations burnt
   into it draw black and white as themselves, their background colour as the nearer of the
   two and any other colour as the opposite of that (a light colour over a white background
   shows black). */
VELLUM_API VellumBitmap* vellum_bitmap_create(int32_t width, int32_t height, int32_t bitsPerPixel);
VELLUM_API void vellum_bitmap_destroy(VellumBitmap* bitmap);
VELLUM_API uint32_t vellum_bitmap_pixel(VellumBitmap* bitmap, int32_t x, int32_t y); /* 0x00BBGGRR */
/* Sets one pixel (0x00BBGGRR; a 1-bit bitmap takes the nearer of black and white). */
VELLUM_API void vellum_bitmap_set_pixel(VellumBitmap* bitmap, int32_t x, int32_t y, uint32_t color);
VELLUM_API void vellum_bitmap_fill(VellumBitmap* bitmap, uint32_t color);
/* Size and depth; 1 when the bitmap is known. Any out-parameter may be null. */
VELLUM_API int32_t vellum_bitmap_info(VellumBitmap* bitmap, int32_t* width, int32_t* height, int32_t* bitsPerPixel);
/* Raw rows of a 32-bit bitmap (0x00RRGGBB, strideBytes apart), writable; null for a
   1-bit or empty bitmap (use vellum_bitmap_pixel for those). */
VELLUM_API uint32_t* vellum_bitmap_pixels(VellumBitmap* bitmap, int32_t* width, int32_t* height, int32_t* strideBytes);
/* Raw rows of a 1-bit bitmap, writable: pixels packed most significant bit first, a set
   bit white and a clear one black, rows strideBytes apart (a multiple of 4; the bits past
   the width are unused). Null for a 32-bit or empty bitmap. A host reading a bilevel page
   copies its rows in (inverting them where 0 means white, as in most fax-coded TIFF). */
VELLUM_API uint8_t* vellum_bitmap_mono_rows(VellumBitmap* bitmap, int32_t* width, int32_t* height, int32_t* strideBytes);

/* Releases a string or buffer that the library allocated for the host (null is ignored). */
VELLUM_API void vellum_free(void* memory);

/* ------------------------------------------------------------------------------------
 * Why the last call failed
 * ---------------------------------------------------------------------------------- */

/* Codes of vellum_last_error. */
#define VELLUM_ERROR_NONE           0
#define VELLUM_ERROR_FILE           1  /* a file could not be opened, read, written, renamed or deleted */
#define VELLUM_ERROR_DAMAGED        2  /* a container's header or directory cannot be read whole */
#define VELLUM_ERROR_PAGE_RANGE     3  /* a page number above 99, given or made by renumbering */
#define VELLUM_ERROR_DIRECTORY_FULL 4  /* a 101st page */
#define VELLUM_ERROR_TOO_LARGE      5  /* a file or string longer than any container (256 MiB) */
#define VELLUM_ERROR_NO_ROOM        6  /* the host's buffer cannot hold the new container */
#define VELLUM_ERROR_NO_MEMORY      7
#define VELLUM_ERROR_PICTURE        8  /* a picture could not be read */
#define VELLUM_ERROR_SETTINGS       9  /* the settings file exists but could not be read */
#define VELLUM_ERROR_ARGUMENT       10 /* the call was refused for its arguments */
#define VELLUM_ERROR_TABLE_FULL     11 /* the layer holds 300 annotations already */

/* The last failure of a store, page, picture or settings operation on the calling thread
   (each thread has its own): its code, and in *message (when message is not null) a text
   naming the file and the system's reason, e.g. "cannot write /mnt/cd/letter.tif.vlm:
   Read-only file system". The saving, loading, page and creation functions of
   annotation.h and HardDrawAnnotation clear it when they start, so after one of them it
   describes that call;
   VELLUM_ERROR_NONE and "" when it did not fail. The text stays valid until the next
   call of the library on this thread. */
VELLUM_API int32_t vellum_last_error(const char** message);
/* The system's error number (errno) of the last failure, 0 when it was not the system's. */
VELLUM_API int32_t vellum_last_system_error(void);

/* ------------------------------------------------------------------------------------
 * Live platform objects (for checks that nothing leaked)
 * ---------------------------------------------------------------------------------- */

typedef struct VellumLiveObjects {
    int32_t pens, brushes, fonts, regions, bitmaps, palettes, deviceContexts;
    int32_t menus; /* popup menus, submenus included */
} VellumLiveObjects;

/* Graphics objects alive now (pens, brushes, fonts, regions, bitmaps, palettes, device
   contexts; window surfaces and host bitmaps included, stock objects not). */
VELLUM_API int32_t vellum_live_objects(void);
/* The same by kind, with the popup menus alive. counts may be null. */
VELLUM_API void vellum_live_object_counts(VellumLiveObjects* counts);

/* ------------------------------------------------------------------------------------
 * Texts
 * ---------------------------------------------------------------------------------- */

/* The code page of the library's texts: 1252 (Windows-1252) unless the settings file's
   [Vellum] CODEPAGE names another of the platform's single-byte pages (874, 1250 to 1258)
   or 65001 (UTF-8: the records' text bytes are UTF-8). Read with the menu texts. */
VELLUM_API int32_t vellum_text_code_page(void);
/* The library's texts to UTF-8 and back in that code page, allocated (vellum_free).
   Characters the code page lacks become '?'. Null for a null text. */
VELLUM_API char* vellum_text_to_utf8(const char* text);
VELLUM_API char* vellum_text_from_utf8(const char* utf8);
/* The characters of a UTF-8 text that the code page cannot hold, each once in the order
   met, as UTF-8 ("" when it holds them all), allocated; null for a null text. Ask before
   converting what a person typed, so that nothing is replaced without their say. */
VELLUM_API char* vellum_text_unkept(const char* utf8);

/* ------------------------------------------------------------------------------------
 * The document's resolution
 * ---------------------------------------------------------------------------------- */

/* Tells the layer of `key` the resolution of its document in dots per inch (a TIFF page's
   resolution, a PDF page's rendering resolution, a picture's). Sizes the settings file
   gives in points (FONTPOINTS, PENPOINTS) become document pixels at it, so a 12-point note
   is 12 points on paper at 100, 300 or 600 dpi, and the font chooser shows point sizes at
   it. Records keep pixels: nothing stored changes. 0 goes back to the default, 96.
   Returns 1; 0 for a key that names no layer or a resolution outside 0..100000 (with a
   VELLUM_ERROR_ARGUMENT reason). */
VELLUM_API int32_t vellum_set_document_resolution(int32_t key, int32_t dotsPerInch);

/* ------------------------------------------------------------------------------------
 * Clock (local time as the library reads it)
 * ---------------------------------------------------------------------------------- */

typedef struct VellumLocalTime {
    int32_t year, month, day;      /* month 1-12, day 1-31 */
    int32_t hour, minute, second;  /* 0-23, 0-59, 0-59 */
    int32_t dayOfWeek;             /* 0 Sunday ... 6 Saturday */
} VellumLocalTime;

/* Fixes the clock at a time (null: the system's local time again). */
VELLUM_API void vellum_set_clock(const VellumLocalTime* time);
VELLUM_API void vellum_local_time(VellumLocalTime* time);

/* ------------------------------------------------------------------------------------
 * Codes shared with the library's menus and dialogs
 * ---------------------------------------------------------------------------------- */

/* Dialog and message box results. */
#define VELLUM_IDOK 1
#define VELLUM_IDCANCEL 2
#define VELLUM_IDYES 6
#define VELLUM_IDNO 7

/* Message box flags: buttons in the low 4 bits, icon in bits 4-7. */
#define VELLUM_MB_OK 0x0
#define VELLUM_MB_OKCANCEL 0x1
#define VELLUM_MB_YESNOCANCEL 0x3
#define VELLUM_MB_YESNO 0x4
#define VELLUM_MB_ICONERROR 0x10
#define VELLUM_MB_ICONQUESTION 0x20
#define VELLUM_MB_ICONWARNING 0x30
#define VELLUM_MB_ICONINFORMATION 0x40

/* Menu item kinds. */
#define VELLUM_MENU_COMMAND 0
#define VELLUM_MENU_SEPARATOR 1
#define VELLUM_MENU_SUBMENU 2

/* Popup menu tracking flags. */
#define VELLUM_TPM_RIGHTBUTTON 0x2

/* Control classes. */
#define VELLUM_CONTROL_BUTTON 0
#define VELLUM_CONTROL_EDIT 1
#define VELLUM_CONTROL_STATIC 2
#define VELLUM_CONTROL_GROUPBOX 3
#define VELLUM_CONTROL_LISTBOX 4
#define VELLUM_CONTROL_COMBOBOX 5

/* Control styles a backend presents (the template's style words). */
#define VELLUM_WS_VSCROLL 0x00200000u
#define VELLUM_WS_BORDER 0x00800000u
#define VELLUM_BS_DEFPUSHBUTTON 0x1u
#define VELLUM_ES_MULTILINE 0x4u
#define VELLUM_ES_UPPERCASE 0x8u
#define VELLUM_ES_READONLY 0x800u
#define VELLUM_ES_WANTRETURN 0x1000u
#define VELLUM_LBS_NOTIFY 0x1u
#define VELLUM_LBS_SORT 0x2u
#define VELLUM_CBS_DROPDOWNLIST 0x3u
#define VELLUM_CBS_SORT 0x100u

/* Notification codes delivered with a control's command. */
#define VELLUM_BN_CLICKED 0
#define VELLUM_LBN_SELCHANGE 1
#define VELLUM_LBN_DBLCLK 2
#define VELLUM_CBN_SELCHANGE 1
#define VELLUM_EN_CHANGE 0x300

/* Chooser flags. */
#define VELLUM_CC_RGBINIT 0x1u
#define VELLUM_CF_SCREENFONTS 0x1u
#define VELLUM_CF_INITTOLOGFONTSTRUCT 0x40u
#define VELLUM_CF_EFFECTS 0x100u
#define VELLUM_OFN_OVERWRITEPROMPT 0x2u
#define VELLUM_OFN_HIDEREADONLY 0x4u
#define VELLUM_OFN_FILEMUSTEXIST 0x1000u
#define VELLUM_OFN_CREATEPROMPT 0x2000u

/* ------------------------------------------------------------------------------------
 * Menus as a backend sees them (valid only during the track_popup_menu callback)
 * ---------------------------------------------------------------------------------- */

VELLUM_API int32_t vellum_menu_item_count(const VellumMenu* menu);
VELLUM_API int32_t vellum_menu_item_kind(const VellumMenu* menu, int32_t index);       /* VELLUM_MENU_* ; -1 bad index */
VELLUM_API uint32_t vellum_menu_item_command(const VellumMenu* menu, int32_t index);   /* 0 for separators, submenus */
VELLUM_API const char* vellum_menu_item_text(const VellumMenu* menu, int32_t index);   /* "" for separators, bad index */
VELLUM_API int32_t vellum_menu_item_greyed(const VellumMenu* menu, int32_t index);
VELLUM_API const VellumMenu* vellum_menu_item_submenu(const VellumMenu* menu, int32_t index); /* null unless a submenu */

/* ------------------------------------------------------------------------------------
 * Dialogs as a backend sees them (valid only during the run_dialog callback, and for
 * a dialog that opened another, as long as that one runs)
 *
 * Positions and sizes are in dialog units of the template; a backend converts them with
 * the dialog's font. Controls keep their state in the library: a backend shows that
 * state, reports what the person does through the vellum_dialog_person_* calls (which
 * change the state as the person would and deliver the notification to the dialog's
 * procedure), and refreshes what it shows whenever vellum_dialog_revision changes.
 * ---------------------------------------------------------------------------------- */

typedef struct VellumLogFont {
    int32_t height, width, escapement, orientation, weight;
    uint8_t italic, underline, strikeOut, charSet, outPrecision, clipPrecision, quality, pitchAndFamily;
    char faceName[32];
} VellumLogFont;

VELLUM_API const char* vellum_dialog_name(const VellumDialog* dialog);     /* template name, e.g. "LINESTYLE" */
VELLUM_API const char* vellum_dialog_caption(const VellumDialog* dialog);  /* current caption */
/* The face name and point size of the dialog's font (its template's FONT statement). */
VELLUM_API const char* vellum_dialog_font_name(const VellumDialog* dialog);
VELLUM_API int32_t vellum_dialog_font_points(const VellumDialog* dialog);
/* Position and size in dialog units, and the style word; 1 when the dialog is known. */
VELLUM_API int32_t vellum_dialog_geometry(const VellumDialog* dialog, int32_t* x, int32_t* y, int32_t* cx, int32_t* cy, uint32_t* style);
/* The dialog that was running when this one opened (null for the outermost). */
VELLUM_API VellumDialog* vellum_dialog_outer(const VellumDialog* dialog);
/* Counts every change of caption or control state. */
VELLUM_API uint64_t vellum_dialog_revision(const VellumDialog* dialog);
VELLUM_API int32_t vellum_dialog_ended(const VellumDialog* dialog);
VELLUM_API intptr_t vellum_dialog_result(const VellumDialog* dialog);

/* Controls in template order. */
VELLUM_API int32_t vellum_dialog_control_count(const VellumDialog* dialog);
VELLUM_API int32_t vellum_dialog_control_id(const VellumDialog* dialog, int32_t index);
VELLUM_API int32_t vellum_dialog_control_class(const VellumDialog* dialog, int32_t index); /* VELLUM_CONTROL_*; -1 bad index */
VELLUM_API uint32_t vellum_dialog_control_style(const VellumDialog* dialog, int32_t index);
VELLUM_API int32_t vellum_dialog_control_geometry(const VellumDialog* dialog, int32_t index, int32_t* x, int32_t* y, int32_t* cx, int32_t* cy);

/* Control state by control id. Returned texts stay valid until the next change of the
   dialog (copy them). */
VELLUM_API const char* vellum_dialog_item_text(const VellumDialog* dialog, int32_t id);
VELLUM_API int32_t vellum_dialog_list_count(const VellumDialog* dialog, int32_t id);
VELLUM_API const char* vellum_dialog_list_text(const VellumDialog* dialog, int32_t id, int32_t position);
VELLUM_API int32_t vellum_dialog_list_selection(const VellumDialog* dialog, int32_t id); /* -1 none */
VELLUM_API int32_t vellum_dialog_focus(const VellumDialog* dialog); /* control id with the focus, 0 none */
/* 1 and the control's font when the dialog procedure set one, else 0 (the dialog's font). */
VELLUM_API int32_t vellum_dialog_item_font(const VellumDialog* dialog, int32_t id, VellumLogFont* font);

/* What the person does. Each returns 1 when it was possible (the control exists, is of a
   fitting class, the position exists, the field is not read-only) and 0 otherwise.
   - enter_text: replaces an edit field's text as typed: upper-cased for ES_UPPERCASE,
     line breaks as CR LF in multi-line fields, cut at the first line break in single-line
     ones; then EN_CHANGE.
   - select: selects a list position; then LBN_SELCHANGE (list boxes with LBS_NOTIFY) or
     CBN_SELCHANGE (drop-down lists).
   - double_click: selects, then LBN_SELCHANGE and LBN_DBLCLK (list boxes with LBS_NOTIFY).
   - press: a push button's BN_CLICKED.
   - close: the close box or Escape: command 2 (IDCANCEL), which the procedure may ignore. */
VELLUM_API int32_t vellum_dialog_person_enter_text(VellumDialog* dialog, int32_t id, const char* text);
VELLUM_API int32_t vellum_dialog_person_select(VellumDialog* dialog, int32_t id, int32_t position);
VELLUM_API int32_t vellum_dialog_person_double_click(VellumDialog* dialog, int32_t id, int32_t position);
VELLUM_API int32_t vellum_dialog_person_press(VellumDialog* dialog, int32_t id);
VELLUM_API void vellum_dialog_person_close(VellumDialog* dialog);

/* ------------------------------------------------------------------------------------
 * Choosers as a backend sees them (in-out records)
 * ---------------------------------------------------------------------------------- */

typedef struct VellumColorChoice {
    VellumWindow* owner;          /* may be null */
    VellumDialog* ownerDialog;    /* set when a dialog opened the chooser */
    uint32_t color;               /* in: start colour (with VELLUM_CC_RGBINIT); out: chosen */
    uint32_t customColors[16];    /* in and out */
    uint32_t flags;
} VellumColorChoice;

typedef struct VellumFontChoice {
    VellumWindow* owner;
    VellumDialog* ownerDialog;
    VellumLogFont font;           /* in (with VELLUM_CF_INITTOLOGFONTSTRUCT) and out */
    uint32_t color;               /* in and out (offered with VELLUM_CF_EFFECTS) */
    uint32_t flags;
    int32_t dotsPerInch;          /* the document's resolution (vellum_set_document_resolution,
                                     96 by default): show sizes in points at it; 0 means 96 */
} VellumFontChoice;

/* A path of up to 4095 bytes (the longest this system opens) and its terminator. A path
   that does not fit is refused, never cut: a cut path can name another file. */
#define VELLUM_PATH_CAPACITY 4096

typedef struct VellumFileChoice {
    VellumWindow* owner;
    VellumDialog* ownerDialog;
    int32_t save;                 /* 0 open, 1 save */
    int32_t filterCount;          /* pairs in filters */
    const char* const* filters;   /* description, pattern, description, pattern, ... */
    int32_t filterIndex;          /* in and out: 1-based active filter */
    const char* initialDir;       /* "" for none */
    const char* defaultExtension; /* "" for none; the library appends it when missing */
    const char* title;            /* "" for the default title */
    uint32_t flags;
    char path[VELLUM_PATH_CAPACITY]; /* in: initial file name (may be a pattern such as
                                        "*.txt"); out: the chosen path, zero-terminated */
} VellumFileChoice;

/* ------------------------------------------------------------------------------------
 * A UI backend of the host's own
 *
 * Fill a VellumBackendCallbacks (version = VELLUM_BACKEND_VERSION) and install it per
 * window (vellum_window_set_backend) and for requests without an owner window
 * (vellum_set_default_backend; e.g. a font chooser without owner). The record is copied.
 * A null callback answers as nobody being there: menus and choosers are cancelled,
 * message boxes get their cancelling answer (OK for an OK box, No for Yes/No), dialogs
 * get command 2 and, if that does not end them, end with IDCANCEL.
 * ---------------------------------------------------------------------------------- */

#define VELLUM_BACKEND_VERSION 1

typedef struct VellumBackendCallbacks {
    int32_t version;
    /* Shows the menu at a screen point; returns the chosen command or 0 when dismissed.
       A greyed or unknown command counts as dismissed. */
    uint32_t (*track_popup_menu)(void* userData, VellumWindow* owner, const VellumMenu* menu,
                                 uint32_t flags, int32_t screenX, int32_t screenY);
    /* Runs the dialog modally: show it, report the person's actions through the
       vellum_dialog_person_* calls, and return once vellum_dialog_ended says so. A return
       before that counts as the person closing it. */
    void (*run_dialog)(void* userData, VellumWindow* owner, VellumDialog* dialog);
    /* Returns the button pressed (VELLUM_IDOK ...). */
    int32_t (*message_box)(void* userData, VellumWindow* owner, VellumDialog* ownerDialog,
                           const char* text, const char* caption, uint32_t flags);
    /* Each returns 1 when the person chose, 0 when cancelled. */
    int32_t (*choose_color)(void* userData, VellumColorChoice* choice);
    int32_t (*choose_font)(void* userData, VellumFontChoice* choice);
    int32_t (*choose_file)(void* userData, VellumFileChoice* choice);
} VellumBackendCallbacks;

/* Null callbacks: the window goes back to a scripted backend with an empty script. */
VELLUM_API void vellum_window_set_backend(VellumWindow* window, const VellumBackendCallbacks* callbacks, void* userData);
VELLUM_API void vellum_set_default_backend(const VellumBackendCallbacks* callbacks, void* userData);

/* ------------------------------------------------------------------------------------
 * The scripted backend
 *
 * Each window created by vellum_window_create has its own script and record; window null
 * addresses the default backend (requests without an owner window) while it is the
 * scripted one. Steps are taken in order by whatever is shown:
 * - a menu takes a choose_command step (command 0 dismisses);
 * - a message box takes an answer step;
 * - a chooser takes its choose_* step;
 * - a running dialog takes the dialog steps (set_text, select, double_click, press,
 *   close) meant for it: `dialog` names its template (null: whichever dialog is shown).
 *   A step naming a dialog that runs outside the current one goes to that outer dialog,
 *   as a person clicking it would;
 * - a cancel step cancels a menu, message box or chooser, and closes a dialog (command 2).
 * When the next step does not fit what is shown, or no step is left, the backend answers
 * as nobody being there: menus and choosers cancelled, message boxes their cancelling
 * answer, dialogs command 2 and, for a dialog that ignores it, ended with IDCANCEL, so
 * nothing ever hangs. The record says so.
 * ---------------------------------------------------------------------------------- */

VELLUM_API void vellum_script_choose_command(VellumWindow* window, uint32_t command);
VELLUM_API void vellum_script_set_text(VellumWindow* window, const char* dialog, int32_t id, const char* text);
VELLUM_API void vellum_script_select(VellumWindow* window, const char* dialog, int32_t id, int32_t position);
VELLUM_API void vellum_script_double_click(VellumWindow* window, const char* dialog, int32_t id, int32_t position);
VELLUM_API void vellum_script_press(VellumWindow* window, const char* dialog, int32_t id);
VELLUM_API void vellum_script_close(VellumWindow* window, const char* dialog);
VELLUM_API void vellum_script_answer(VellumWindow* window, int32_t button);
VELLUM_API void vellum_script_choose_color(VellumWindow* window, uint32_t color);
/* font null keeps the offered font and only sets the colour. */
VELLUM_API void vellum_script_choose_font(VellumWindow* window, const VellumLogFont* font, uint32_t color);
VELLUM_API void vellum_script_choose_path(VellumWindow* window, const char* path);
VELLUM_API void vellum_script_cancel(VellumWindow* window);
/* Steps not yet taken; vellum_script_clear drops them. */
VELLUM_API int32_t vellum_script_pending(VellumWindow* window);
VELLUM_API void vellum_script_clear(VellumWindow* window);

/* What was shown, as text: one block per menu, dialog, message box or chooser, with its
   texts, items, greyed states, captions, the steps taken and the answers (vellum_free). */
VELLUM_API char* vellum_script_record_text(VellumWindow* window);
VELLUM_API void vellum_script_clear_record(VellumWindow* window);

/* The same record, entry by entry. Returned texts stay valid until the record changes
   (anything shown, vellum_script_clear_record): copy them. */
#define VELLUM_SHOWN_MENU 1
#define VELLUM_SHOWN_DIALOG 2
#define VELLUM_SHOWN_MESSAGE_BOX 3
#define VELLUM_SHOWN_COLOR_CHOOSER 4
#define VELLUM_SHOWN_FONT_CHOOSER 5
#define VELLUM_SHOWN_OPEN_FILE 6
#define VELLUM_SHOWN_SAVE_FILE 7
/* The number of entries recorded, and the kind of each (VELLUM_SHOWN_*). */
VELLUM_API int32_t vellum_script_record_count(VellumWindow* window);
VELLUM_API int32_t vellum_script_record_kind(VellumWindow* window, int32_t index);      /* VELLUM_SHOWN_*; 0 bad index */
/* Dialog: caption as first shown; message box: caption; file chooser: title; else "". */
VELLUM_API const char* vellum_script_record_caption(VellumWindow* window, int32_t index);
/* Dialog: template name; else "". */
VELLUM_API const char* vellum_script_record_name(VellumWindow* window, int32_t index);
/* Message box: its text; other kinds: the entry's block of the text record. */
VELLUM_API const char* vellum_script_record_body(VellumWindow* window, int32_t index);
/* Menu: chosen command (0 dismissed); dialog: its result; message box: button;
   choosers: 1 chosen, 0 cancelled. */
VELLUM_API intptr_t vellum_script_record_result(VellumWindow* window, int32_t index);
/* 1 when the entry was answered as nobody being there (no fitting step). */
VELLUM_API int32_t vellum_script_record_unattended(VellumWindow* window, int32_t index);

/* ------------------------------------------------------------------------------------
 * A layer's annotations as a host reads and edits them
 *
 * These take the key of a layer made with InitAnnotation (annotation.h). An annotation
 * is named by its index: the number the creation functions return and loading gives
 * (0, 1, 2, ... in record order), kept while the annotation lives, never renumbered.
 * Positions are places in the z-order: 0 the bottom, the count minus 1 the top. Window
 * pixels are client pixels under the view mapping of the last DrawAnnotation; document
 * units are those of the records.
 * ---------------------------------------------------------------------------------- */

/* Kind codes (the tool commands' numbers). */
#define VELLUM_KIND_RECTANGLE 1
#define VELLUM_KIND_HILITE    2
#define VELLUM_KIND_LINE      3
#define VELLUM_KIND_POINTER   4
#define VELLUM_KIND_ELLIPSE   5
#define VELLUM_KIND_POLYLINE  6
#define VELLUM_KIND_FREEHAND  7
#define VELLUM_KIND_POLYGON   8
#define VELLUM_KIND_IMAGE     9
#define VELLUM_KIND_LABEL     10
#define VELLUM_KIND_NOTES     11
#define VELLUM_KIND_STAMP     12

typedef struct VellumAnnotationInfo {
    int32_t index;     /* as DeleteByIndex and the calls below take it */
    int32_t kind;      /* VELLUM_KIND_* */
    /* The geometry's box in document units, right and bottom excluded: a box kind's
       rectangle (a folded note or label: its 40 by 40 icon at the box's corner; a stamp:
       the size of its text or picture), the box around a line's end points or a node
       kind's points. The pen's width is not added. */
    VellumRect bounds;
} VellumAnnotationInfo;

/* The layer's annotations bottom first: the count (0 for an unknown key); up to
   `capacity` of them are written to `infos` (which may be null when capacity is 0). */
VELLUM_API int32_t vellum_layer_annotations(int32_t key, VellumAnnotationInfo* infos, int32_t capacity);
/* The annotation with `index`: 1 and its info, 0 when there is none. */
VELLUM_API int32_t vellum_layer_annotation(int32_t key, int32_t index, VellumAnnotationInfo* info);
/* Its z-order position, -1 when there is no such annotation. */
VELLUM_API int32_t vellum_layer_position(int32_t key, int32_t index);
/* Its record as saving writes it ("[RECTANGLE] 10 10 ..."; no length, no line feed),
   allocated (vellum_free); null when there is no such annotation. */
VELLUM_API char* vellum_layer_record(int32_t key, int32_t index);

/* Replaces the annotation's record in place: the annotation read from `record` takes
   the old one's index and z-order position (and its selection, with its handles laid
   out anew). The record may name another kind. 1 when replaced; 0 and nothing changed,
   with VELLUM_ERROR_ARGUMENT and the reason in vellum_last_error, when there is no such
   annotation, the record is null, holds a line feed, carriage return or 0x1A, has no
   "[TAG]" of the twelve kinds, its kind refuses its numbers as loading would (a line
   without both end points, a point count beyond the limit), or a gesture (a creation,
   move, resize or node drag) is under way on that annotation. A record that loading
   reads with defaults for missing values is read the same way here. */
VELLUM_API int32_t vellum_layer_replace_record(int32_t key, int32_t index, const char* record);

/* Moves the annotation by (dx, dy) document units as a person's drag at zoom 1 would,
   the kind's own rules included; its old and new areas are invalidated. 1 when moved;
   0 when there is no such annotation or a gesture is under way. */
VELLUM_API int32_t vellum_layer_move_by(int32_t key, int32_t index, int32_t dx, int32_t dy);

/* ---- Selection ---- */

typedef struct VellumSelection {
    int32_t index;        /* the selected annotation, -1 when none */
    int32_t nodeEditing;  /* 1 while its nodes are edited (Edit Shape) */
    int32_t handleCount;  /* the handle squares a press resizes from, 0..4 */
    VellumRect handles[4];/* in window pixels, right and bottom included as the hit test
                             counts them */
} VellumSelection;

/* The selected annotation's index, -1 when none. selection may be null. */
VELLUM_API int32_t vellum_layer_selection(int32_t key, VellumSelection* selection);
/* Selects the annotation as a press on it would (node editing ends); its area is
   invalidated, so the next paint shows the handles. index -1 ends the selection as
   RubberBandOFF does. 1 when done; 0 when there is no such annotation or a creation,
   move, resize or node drag is under way (the selection is then unchanged). */
VELLUM_API int32_t vellum_layer_select(int32_t key, int32_t index);
/* The selected annotation's menu at a window point, as a right press on its body
   opens it (nothing selected: the library's main menu there); posted commands go to
   the window's queue as usual. 1 when a menu was shown. */
VELLUM_API int32_t vellum_layer_open_menu(int32_t key, int32_t x, int32_t y);

/* ---- Hit tests ---- */

#define VELLUM_HIT_NOTHING 0 /* the press selects nothing; a selection ends */
#define VELLUM_HIT_SELECTS 1 /* nothing is selected: the press selects `index` */
#define VELLUM_HIT_BODY    2 /* on the selection's body: a drag moves it */
#define VELLUM_HIT_HANDLE  3 /* on a handle of the selection: a drag resizes it (stamps and
                                folded notes and labels keep their size) */
#define VELLUM_HIT_NODE    4 /* on a node being edited: a drag moves that node */
#define VELLUM_HIT_CREATES 5 /* a creation is under way: the press draws */
#define VELLUM_HIT_BUSY    6 /* a move, resize or node drag is under way */

typedef struct VellumHit {
    int32_t index;  /* the annotation the press takes (selects or keeps), -1 for none */
    int32_t part;   /* VELLUM_HIT_* */
    int32_t handle; /* 1-based handle for VELLUM_HIT_HANDLE, else 0 */
} VellumHit;

/* What a left press at window pixel (x, y) would do, without a mouse message and
   without changing anything: the same decision MouseMon takes. The index the press
   takes, -1 for none; hit may be null. */
VELLUM_API int32_t vellum_layer_hit_test_window(int32_t key, int32_t x, int32_t y, VellumHit* hit);
/* The same for a document point: the press at the window pixel where the point shows
   under the last DrawAnnotation's mapping (at a zoom above 1 a document unit covers
   several pixels: its top-left one). A point that maps outside 0..65535 is tested under
   a mapping of the same zoom that brings it there, as if the view had scrolled to it. */
VELLUM_API int32_t vellum_layer_hit_test(int32_t key, int32_t x, int32_t y, VellumHit* hit);

/* ---- Changes ---- */

#define VELLUM_CHANGED_ANNOTATIONS 1u /* an annotation was added, removed, reordered or its record changed */
#define VELLUM_CHANGED_SELECTION   2u /* another annotation (or none) is selected, or node editing began or ended */

/* Counters that grow by one for each call of the library that changed the layer's
   annotations (result) or its selection (*selectionChanges; may be null). A drag changes
   an annotation when it ends; a creation under way counts every pointer move. A dialog
   cancelled or a command that changed nothing counts nothing. 0 for an unknown key. */
VELLUM_API uint64_t vellum_layer_changes(int32_t key, uint64_t* selectionChanges);

/* Called at the end of each call that changed the layer, after the change is complete,
   with VELLUM_CHANGED_* bits; the callback may call the library (reading records, say).
   Null removes it. */
typedef void (*VellumLayerChangeCallback)(void* userData, int32_t key, uint32_t changes);
VELLUM_API void vellum_layer_set_change_callback(int32_t key, VellumLayerChangeCallback callback, void* userData);

#ifdef __cplusplus
}
#endif

#endif /* VELLUM_HOST_H */
