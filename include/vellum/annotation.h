/* Vellum: the annotation layer's exported functions (C linkage).
 *
 * Every function takes the host's layer key first. A key that names no live layer,
 * or a handle that the library does not know, makes the call do nothing (and return
 * 0 where it returns a value). No call raises an exception or aborts the host.
 */
#ifndef VELLUM_ANNOTATION_H
#define VELLUM_ANNOTATION_H

#include <stddef.h>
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
#define VELLUM_CMD_TEXT            101u /* notes and labels: the selected one's text dialog */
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
/* A burn that memory ran out for part way leaves an incomplete bitmap: vellum_last_error
   then gives VELLUM_ERROR_NO_MEMORY (otherwise VELLUM_ERROR_NONE). DrawAnnotation draws
   what it can and reports nothing. */
VELLUM_API void    HardDrawAnnotation(int32_t key, VellumBitmap* bitmap);

/* ---- Mouse and menu events ------------------------------------------------- */
VELLUM_API void    MouseMon(int32_t key, uint32_t message, uint32_t firstParameter, uint32_t secondParameter);
VELLUM_API void    RubberBandOFF(int32_t key);
VELLUM_API void    MenuMsg(int32_t key, uint32_t command);

/* ---- Persistence, creation and page operations (store) ----------------------
   Declarations of the store's exported functions go in this section. */

/* Annotations are stored page by page in a container: in a file (written in text mode,
   CR LF line ends) or in a string that the host keeps. Page numbers use the low 16 bits
   of their argument; pages 0 to 99 exist, and a container holds at most 100 pages.

   Results: the container's length in characters (its in-memory form, one character per
   line end), 0 when there is no container or nothing was done, and -1 when nothing was
   changed because the call was refused or failed: a file that cannot be read or
   rewritten, a page number above 99 that would be stored, a 101st page, a container
   whose header or directory is damaged, a destination buffer that is too small, a file
   or host string longer than 256 MiB (far beyond any container; such a string is not
   read past that length), a file whose lock another process held for five seconds.
   A file is never left half written: it is replaced whole or not at all.

   Damaged containers: a header is one line in the layout "%10ld %10ld", the directory a
   whole number (at least one) of 25-character lines "%2ld %10ld %10ld". Anything else
   (a directory length of 49 for two lines, or a person's text file that begins with two
   numbers) is damaged or no container: it is never rewritten, replaced or deleted (-1),
   but the sound pages before the first damaged directory line can still be loaded and
   copied from it. Only a sound container whose only page is removed is ever deleted.

   Files: saving and every page operation hold an advisory lock (flock on the file's
   folder) from reading the container to replacing it, so two processes saving into one
   container keep each other's pages. The new content is written to a temporary file
   in the same folder (".vellum~" and a few characters) and renamed over the old name;
   temporaries that a killed writer left are removed by the next save of that file.
   Symbolic links are followed (the file they end at is replaced or deleted; the links
   stay). The rename gives the name a new file: other hard links to the old file keep
   the old content. */

/* Saves the layer as `page` of the file. An empty layer removes the page; when no page
   remains the file is deleted and the result is 0. */
VELLUM_API int32_t SaveAnnotation(int32_t key, uint32_t page, const char* fileName);
/* Empties the layer and reads `page` of the file into it; the number of annotations, or
   -1 (and an empty layer) when the file is too large or memory runs out half way. */
VELLUM_API int32_t LoadAnnotation(int32_t key, uint32_t page, const char* fileName);
/* Saves the layer as `page` of the host's container *container (null or "" for none).
   The host's string is never changed or released; *container receives a new string from
   malloc (the host releases it with free or vellum_free): the new container, or an
   unchanged copy when the call is refused (result -1; a new copy of "" for ""; null when
   the host's string is longer than 256 MiB or memory runs out). When no page remains
   *container is set to null and the result is 0. An empty layer stores nothing, so
   saving one on a page above 99 acts as on any page the container does not hold. */
VELLUM_API int32_t StreamSaveAnnotation(int32_t key, uint32_t page, char** container);
/* Empties the layer and reads `page` of the host's container (not changed): the number of
   annotations, 0 when the container does not hold the page. When the page is not found
   and the container is damaged (a file's bytes given as they are, with CR LF line ends or
   a 0x1A byte, are damaged for the string functions), the result is 0 and
   vellum_last_error gives VELLUM_ERROR_DAMAGED with the reason. */
VELLUM_API int32_t StreamLoadAnnotation(int32_t key, uint32_t page, const char* container);
/* A container file's bytes (`length` of them, CR LF line ends, possibly a 0x1A byte at the
   end) as the string functions take them: every carriage return dropped and the data
   ended at the first 0x1A byte, as reading the file does. The new string comes from
   malloc (release it with free or vellum_free); null, with the reason in
   vellum_last_error, when `bytes` is null with a length above 0, when the result would be
   longer than any container (256 MiB) or memory runs out. */
VELLUM_API char* vellum_container_from_file_form(const char* bytes, size_t length);

/* Page operations follow the host's document: removing page p moves the pages behind it
   one forward, inserting at p moves the pages from p on one back (p is then free).
   The layer's annotations are not touched; the key only has to name a layer. Files that
   are missing or shorter than 22 bytes, and strings shorter than 22 characters, hold no
   pages (result 0, nothing written). Removing the only page of a file deletes the file.
   The Stream variants rewrite the host's string in place; the new container is never
   longer than the old one except for StreamCopyAnnotation. */
VELLUM_API int32_t RemoveAnnotation(int32_t key, uint32_t page, const char* fileName);
VELLUM_API int32_t StreamRemoveAnnotation(int32_t key, uint32_t page, char* container);
VELLUM_API int32_t InsertAnnotation(int32_t key, uint32_t page, const char* fileName);
VELLUM_API int32_t StreamInsertAnnotation(int32_t key, uint32_t page, char* container);
VELLUM_API int32_t ExchangeAnnotation(int32_t key, uint32_t firstPage, uint32_t secondPage, const char* fileName);
VELLUM_API int32_t StreamExchangeAnnotation(int32_t key, uint32_t firstPage, uint32_t secondPage, char* container);
/* Copies `sourcePage` of one file to `destinationPage` of another (which must already
   hold a container); the pages of the destination from destinationPage on move one back.
   The same file name twice gives 0. */
VELLUM_API int32_t CopyAnnotation(int32_t key, uint32_t sourcePage, const char* sourceFileName,
                                  uint32_t destinationPage, const char* destinationFileName);
/* As CopyAnnotation on strings, into the destination in place. The buffer must have room
   for its present length, the copied page's block, 25 characters and the terminator;
   the library cannot check that, so prefer StreamCopyAnnotationBounded. */
VELLUM_API int32_t StreamCopyAnnotation(int32_t key, uint32_t sourcePage, const char* source,
                                        uint32_t destinationPage, char* destination);
/* As StreamCopyAnnotation into a buffer of `capacity` bytes (terminator included): when
   the new container would not fit, nothing is changed and the result is -1. */
VELLUM_API int32_t StreamCopyAnnotationBounded(int32_t key, uint32_t sourcePage, const char* source,
                                               uint32_t destinationPage, char* destination, uint32_t capacity);

/* Creation from the host's numbers: each function builds the annotation that loading the
   kind's record with these values would give, appends it at the top of the z-order and
   asks for a repaint; it is not selected and the tool does not change.

   Positions (x, y and the points) are window coordinates of the last DrawAnnotation and
   become document units as value - offset + origin, without the zoom; widths and heights
   are document units. Pen styles, fill modes and patterns are the values records carry;
   colours are 0x00BBGGRR. A null text, face name, picture or stamp name counts as empty;
   line feeds in a label's or note's text are kept, and a CR LF pair is taken as one line
   feed. Every other carriage return and every 0x1A byte is refused: files keep containers
   in text mode, where reading drops carriage returns and ends at 0x1A, so no record could
   give them back.

   Result: the new annotation's index (0 for the first of an empty layer); 0 also when the
   key names no layer; -1 when nothing was created because the layer already holds 300
   annotations, memory ran out, or the arguments are refused (a negative count or one
   above 1048576, the most points an annotation holds; a null point array with a count
   above 0; a label's or note's text holding a carriage return outside a CR LF pair or a
   0x1A byte; a picture file name holding a line feed, a carriage return or a 0x1A byte,
   or a stamp name holding one of those or 0x07), with the reason in vellum_last_error.

   CreateStamp with a name that the layer's stamp library does not hold places the default
   stamp, as loading such a record does, and returns its index; vellum_last_error then
   gives VELLUM_ERROR_ARGUMENT and a reason naming the stamps the library holds.

   Saving checks every record once more: a page holding a record that a container file
   would not give back (a text that came in some other way) is refused (-1, nothing
   written, VELLUM_ERROR_ARGUMENT). */
VELLUM_API int32_t CreateRectangle(int32_t key, int32_t x, int32_t y, int32_t width, int32_t height, int32_t penWidth, int32_t penStyle, int32_t fillMode, int32_t pattern, uint32_t foreColor, uint32_t backColor);
VELLUM_API int32_t CreateEllipse(int32_t key, int32_t x, int32_t y, int32_t width, int32_t height, int32_t penWidth, int32_t penStyle, int32_t fillMode, int32_t pattern, uint32_t foreColor, uint32_t backColor);
VELLUM_API int32_t CreateHilite(int32_t key, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t color);
VELLUM_API int32_t CreateLine(int32_t key, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t penWidth, int32_t penStyle, uint32_t color);
VELLUM_API int32_t CreatePointer(int32_t key, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t penWidth, int32_t penStyle, uint32_t color);
VELLUM_API int32_t CreatePolyline(int32_t key, const int32_t* xs, const int32_t* ys, int32_t count, int32_t penWidth, int32_t penStyle, uint32_t color);
VELLUM_API int32_t CreateFreehand(int32_t key, const int32_t* xs, const int32_t* ys, int32_t count, int32_t penWidth, int32_t penStyle, uint32_t color);
VELLUM_API int32_t CreatePolygon(int32_t key, const int32_t* xs, const int32_t* ys, int32_t count, int32_t penWidth, int32_t penStyle, int32_t fillMode, int32_t pattern, uint32_t foreColor, uint32_t backColor);
VELLUM_API int32_t CreateImage(int32_t key, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t backColor, const char* pictureFileName);
VELLUM_API int32_t CreateLabel(int32_t key, const char* text, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t labelColor, uint32_t textBackColor, uint32_t textColor, const char* faceName, int32_t fontHeight);
VELLUM_API int32_t CreateNotes(int32_t key, const char* text, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t noteColor, uint32_t textBackColor, uint32_t textColor, const char* faceName, int32_t fontHeight);
VELLUM_API int32_t CreateStamp(int32_t key, int32_t x, int32_t y, const char* stampName);

/* Deletes the annotation with this index (as the creation functions return it, or as
   loading numbered it 0, 1, 2, ...); the selection is cleared. */
VELLUM_API void DeleteByIndex(int32_t key, int32_t index);

/* ---- end of the store section ---------------------------------------------- */

#ifdef __cplusplus
}
#endif

#endif /* VELLUM_ANNOTATION_H */
