#pragma once
// The objects behind GDI handles and the tables that own them. A handle is the
// address of its object, but no handle given by a caller is ever dereferenced
// before the table has confirmed that it names a live object of the right kind.
//
// Ownership: the tables own every object. An object selected into a device
// context is not freed while it is selected: DeleteObject marks it and it goes
// once it is deselected or its context is deleted. A marked object can no longer
// be selected anywhere.

#include <memory>
#include <optional>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/RealFont.h"

namespace win::gdi {

enum class ObjectKind { Bitmap, Palette, Font, Brush, Pen };

struct DeviceContext;

struct BitmapObject final : HBITMAP__ {
  explicit BitmapObject(Surface pixels) : surface(std::move(pixels)) {}
  Surface surface;
  DeviceContext* selectedInto = nullptr;
};

struct PaletteObject final : HPALETTE__ {
  std::vector<PALETTEENTRY> entries;
};

struct FontObject final : HFONT__ {
  using Realiser = std::shared_ptr<const RealFont> (*)();
  explicit FontObject(std::shared_ptr<const RealFont> realised) : font(std::move(realised)) {}
  // A font that is looked for when text first needs it: the stock system
  // font, which few windows draw with, and whose search through the installed
  // fonts would otherwise hold up the first window.
  explicit FontObject(Realiser later) : realiser(later) {}
  // The font; nullptr when there is none.
  const RealFont* Realised() {
    if (realiser != nullptr) {
      font = realiser();
      realiser = nullptr;
    }
    return font.get();
  }
  std::shared_ptr<const RealFont> font;
  Realiser realiser = nullptr;
  bool underline = false;
  bool strikeOut = false;
};

struct BrushObject final : HBRUSH__ {
  std::optional<std::uint32_t> pixel;  // none: the hollow brush
};

struct PenObject final : HPEN__ {
  std::optional<std::uint32_t> pixel;  // none: the null pen
  std::int32_t width = 1;
};

struct DeviceContext final : HDC__ {
  // The surface drawn into: a window's backing store, the selected bitmap of a
  // memory context, or none for the display context.
  Surface* surface = nullptr;
  bool isMemory = false;
  POINT origin{};
  std::vector<RECT> clip;  // surface coordinates, disjoint
  COLORREF textColour = RGB(0, 0, 0);
  COLORREF backgroundColour = RGB(255, 255, 255);
  int backgroundMode = OPAQUE;
  POINT position{};
  HBITMAP bitmap = nullptr;
  HFONT font = nullptr;
  HBRUSH brush = nullptr;
  HPEN pen = nullptr;
  HPALETTE palette = nullptr;
};

// Table lookups: nullptr unless `handle` names a live object of that kind.
[[nodiscard]] DeviceContext* FindDc(HDC handle) noexcept;
[[nodiscard]] BitmapObject* FindBitmap(HGDIOBJ handle) noexcept;
[[nodiscard]] PaletteObject* FindPalette(HGDIOBJ handle) noexcept;
[[nodiscard]] FontObject* FindFont(HGDIOBJ handle) noexcept;
[[nodiscard]] BrushObject* FindBrush(HGDIOBJ handle) noexcept;
[[nodiscard]] PenObject* FindPen(HGDIOBJ handle) noexcept;
[[nodiscard]] std::optional<ObjectKind> KindOf(HGDIOBJ handle) noexcept;
// True for a live object that DeleteObject has not marked.
[[nodiscard]] bool IsUsable(HGDIOBJ handle) noexcept;

// Adds an object to its table; the result is its handle.
HBITMAP AddBitmap(std::unique_ptr<BitmapObject> bitmap);
HPALETTE AddPalette(std::unique_ptr<PaletteObject> palette);
HFONT AddFont(std::unique_ptr<FontObject> font);
HBRUSH AddBrush(std::unique_ptr<BrushObject> brush);
HPEN AddPen(std::unique_ptr<PenObject> pen);
HDC AddDc(std::unique_ptr<DeviceContext> dc);

// Frees a DC, dropping its selections (and freeing marked objects among them).
void RemoveDc(HDC handle) noexcept;
// Deletes every device context and every object but the stock ones.
void ForgetObjects() noexcept;
// DeleteObject: frees now, or marks when a context holds the object selected.
// Stock objects are never freed. False for an unknown handle.
bool ReleaseObject(HGDIOBJ handle) noexcept;
// Called when a context stops holding `handle`: frees it if it was marked.
void ObjectDeselected(HGDIOBJ handle) noexcept;
// Called when a context starts holding `handle`.
void CountSelection(HGDIOBJ handle) noexcept;
[[nodiscard]] bool IsSelectedAnywhere(HGDIOBJ handle) noexcept;

// The stock objects, made on first use and never freed.
[[nodiscard]] HGDIOBJ Stock(int which) noexcept;
// The 1x1 bitmap that a new memory context holds.
[[nodiscard]] HBITMAP StockBitmap() noexcept;

// Selecting a bitmap into a memory context makes it the context's surface and
// resets the clip to the whole bitmap.
void AttachBitmap(DeviceContext& dc, HBITMAP bitmap) noexcept;

}  // namespace win::gdi
