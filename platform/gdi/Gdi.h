#pragma once
// The graphics device interface of the platform: device contexts, bitmaps,
// palettes, fonts and text, with the names and constants the player's code uses.
// Every function accepts any handle value; an unknown handle gives the failure
// result and draws nothing.
//
// Objects and contexts: DeleteObject on an object that a context holds selected
// returns TRUE and marks it; the object stays usable by that context and is
// freed once it is deselected or the context is deleted, but it can no longer
// be selected anywhere. Stock objects are never freed. A bitmap is selected
// into at most one memory context at a time. Everything runs on one thread.
//
// Window device contexts (BeginPaint, GetDC) come from platform/user, which
// makes them with CreateSurfaceDC below.

#include <string>
#include <vector>

#include "platform/Types.h"
#include "platform/gdi/Surface.h"

namespace win {

// ---- structures ------------------------------------------------------------

struct PALETTEENTRY {
  BYTE peRed = 0;
  BYTE peGreen = 0;
  BYTE peBlue = 0;
  BYTE peFlags = 0;
};

// palNumEntries entries follow the header (a flexible array in spirit); the
// caller allocates room for all of them.
struct LOGPALETTE {
  WORD palVersion = 0;
  WORD palNumEntries = 0;
  PALETTEENTRY palPalEntry[1];
};

struct BITMAPINFOHEADER {
  DWORD biSize = 0;
  LONG biWidth = 0;
  LONG biHeight = 0;
  WORD biPlanes = 0;
  WORD biBitCount = 0;
  DWORD biCompression = 0;
  DWORD biSizeImage = 0;
  LONG biXPelsPerMeter = 0;
  LONG biYPelsPerMeter = 0;
  DWORD biClrUsed = 0;
  DWORD biClrImportant = 0;
};

struct RGBQUAD {
  BYTE rgbBlue = 0;
  BYTE rgbGreen = 0;
  BYTE rgbRed = 0;
  BYTE rgbReserved = 0;
};

// biClrUsed colour-table entries follow the header; the caller allocates them.
struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};

struct TEXTMETRIC {
  std::int32_t tmHeight = 0;
  std::int32_t tmAscent = 0;
  std::int32_t tmDescent = 0;
  std::int32_t tmInternalLeading = 0;
  std::int32_t tmExternalLeading = 0;
  std::int32_t tmAveCharWidth = 0;
  std::int32_t tmMaxCharWidth = 0;
  std::int32_t tmWeight = 0;
  BYTE tmPitchAndFamily = 0;
  BYTE tmCharSet = 0;
};

// ---- constants ---------------------------------------------------------------

inline constexpr DWORD SRCCOPY = 0x00CC0020;
inline constexpr DWORD CBM_INIT = 0x04;
inline constexpr UINT DIB_RGB_COLORS = 0;
inline constexpr DWORD BI_RGB = 0;
inline constexpr UINT ETO_OPAQUE = 0x0002;
inline constexpr UINT ETO_CLIPPED = 0x0004;
inline constexpr UINT DIB_PAL_COLORS = 1;
inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;
inline constexpr UINT GDI_ERROR = 0xFFFFFFFF;
// Results of the clip operations.
inline constexpr int RGN_ERROR = 0;
inline constexpr int NULLREGION = 1;
inline constexpr int SIMPLEREGION = 2;
inline constexpr int COMPLEXREGION = 3;
inline constexpr int PS_SOLID = 0;
inline constexpr int PS_NULL = 5;
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

inline constexpr int FW_NORMAL = 400;
inline constexpr int FW_BOLD = 700;
inline constexpr BYTE ANSI_CHARSET = 0;
inline constexpr BYTE DEFAULT_CHARSET = 1;
inline constexpr BYTE OUT_DEFAULT_PRECIS = 0;
inline constexpr BYTE OUT_RASTER_PRECIS = 6;
inline constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
inline constexpr BYTE CLIP_CHARACTER_PRECIS = 1;
inline constexpr BYTE DEFAULT_QUALITY = 0;
inline constexpr BYTE DRAFT_QUALITY = 1;
inline constexpr BYTE PROOF_QUALITY = 2;
inline constexpr BYTE DEFAULT_PITCH = 0;
inline constexpr BYTE FIXED_PITCH = 1;
inline constexpr BYTE VARIABLE_PITCH = 2;

// Stock objects for GetStockObject.
inline constexpr int WHITE_BRUSH = 0;
inline constexpr int LTGRAY_BRUSH = 1;
inline constexpr int GRAY_BRUSH = 2;
inline constexpr int DKGRAY_BRUSH = 3;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int NULL_BRUSH = 5;
inline constexpr int WHITE_PEN = 6;
inline constexpr int BLACK_PEN = 7;
inline constexpr int NULL_PEN = 8;
inline constexpr int SYSTEM_FONT = 13;
inline constexpr int DEFAULT_PALETTE = 15;

// ---- device contexts ---------------------------------------------------------

// A context that draws into `surface` (which must outlive it) with its origin at
// `origin` of the surface, clipped to `clip` (surface coordinates; an empty list
// clips everything away). Used by platform/user for window contexts and by the
// backends. Delete it with DeleteDC.
HDC CreateSurfaceDC(gdi::Surface& surface, POINT origin, const std::vector<RECT>& clip);

// "Display": a context for the whole screen, used only to realise palettes.
HDC CreateDC(const char* driver, const char* device, const char* output, const void* initData);
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
BOOL DeleteObject(HGDIOBJ object);
HGDIOBJ GetStockObject(int which);

COLORREF SetBkColor(HDC dc, COLORREF colour);
COLORREF SetTextColor(HDC dc, COLORREF colour);
int SetBkMode(HDC dc, int mode);

// ---- palettes ----------------------------------------------------------------

HPALETTE CreatePalette(const LOGPALETTE* description);
// On this true-colour screen selecting and realising change no pixel: every
// colour is shown as given. RealizePalette answers the number of entries mapped.
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL forceBackground);
BOOL UnrealizeObject(HGDIOBJ object);
UINT RealizePalette(HDC dc);

// ---- bitmaps -----------------------------------------------------------------

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
// An 8-bit (or 24/32-bit) bottom-up DIB with its colour table. Rows are read as
// biWidth rounded up to a multiple of 4 bytes; the function never reads more
// than that many rows of the given bits, and never more than biSizeImage bytes
// when the header states a smaller size: the rows beyond it stay black. The
// format of the bits comes from info's header when CBM_INIT is given.
// DIB_PAL_COLORS reads the colour table as indices into the palette selected
// into `dc`. Unreadable headers (other depths, compression, empty or larger than
// 2^26 pixels) give no bitmap.
HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info,
                       UINT usage);
BOOL BitBlt(HDC target, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop);
// The pixels of a bitmap (0x00RRGGBB, top-down), for tests and the backends.
const gdi::Surface* BitmapSurface(HBITMAP bitmap);

// ---- simple drawing (used by the platform's own controls) --------------------

HBRUSH CreateSolidBrush(COLORREF colour);
HPEN CreatePen(int style, int width, COLORREF colour);
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour);
COLORREF GetPixel(HDC dc, int x, int y);
BOOL MoveToEx(HDC dc, int x, int y, POINT* previous);
BOOL LineTo(HDC dc, int x, int y);
// Narrows the clip of `dc` to its intersection with `rect` (logical coordinates).
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);

// ---- fonts and text ----------------------------------------------------------

// Registers every font of a .fon file (an NE executable with FONT resources);
// returns the number of fonts added, 0 when the file is missing or not a font file.
int AddFontResource(const char* path);
BOOL RemoveFontResource(const char* path);

// Maps the request to a registered raster face or a platform face ("Small Fonts",
// "System", the default font), substituting the nearest face when the name is
// not known. Never fails for a valid request. The width, escapement,
// orientation, character set, precisions and quality are accepted and not used;
// heights beyond 512 pixels are served at 512. The face is chosen when the font
// is made: fonts made before a RemoveFontResource keep drawing with its faces.
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                 BYTE strikeOut, BYTE charSet, BYTE outputPrecision, BYTE clipPrecision, BYTE quality,
                 BYTE pitchAndFamily, const char* faceName);

// Texts are Windows-1252 bytes. In the opaque background mode every character
// cell is filled with the background colour first.
BOOL TextOut(HDC dc, int x, int y, const char* text, int count);
BOOL ExtTextOut(HDC dc, int x, int y, UINT options, const RECT* rect, const char* text, UINT count, const int* spacing);
// Width in the low word, height in the high word.
DWORD GetTextExtent(HDC dc, const char* text, int count);
BOOL GetTextMetrics(HDC dc, TEXTMETRIC* metrics);

}  // namespace win
