// Palettes on a true-colour screen: they keep their entries and are selected
// and realised as the player expects, but no pixel ever depends on them.

#include "platform/gdi/Gdi.h"
#include "platform/gdi/Objects.h"

namespace win {

HPALETTE CreatePalette(const LOGPALETTE* description) {
  if (description == nullptr || description->palNumEntries == 0) {
    return nullptr;
  }
  auto palette = std::make_unique<gdi::PaletteObject>();
  // The entries run past the declared one-element array, as the caller laid
  // them out.
  const PALETTEENTRY* entries = description->palPalEntry;
  palette->entries.assign(entries, entries + description->palNumEntries);
  return gdi::AddPalette(std::move(palette));
}

HPALETTE SelectPalette(HDC handle, HPALETTE palette, BOOL) {
  gdi::DeviceContext* dc = gdi::FindDc(handle);
  if (dc == nullptr || gdi::FindPalette(palette) == nullptr || !gdi::IsUsable(palette)) {
    return nullptr;
  }
  HPALETTE previous = dc->palette;
  dc->palette = palette;
  gdi::CountSelection(palette);
  gdi::ObjectDeselected(previous);
  return previous;
}

BOOL UnrealizeObject(HGDIOBJ object) {
  const auto kind = gdi::KindOf(object);
  return kind == gdi::ObjectKind::Palette || kind == gdi::ObjectKind::Brush ? TRUE : FALSE;
}

UINT RealizePalette(HDC handle) {
  gdi::DeviceContext* dc = gdi::FindDc(handle);
  if (dc == nullptr) {
    return GDI_ERROR;
  }
  const gdi::PaletteObject* palette = gdi::FindPalette(dc->palette);
  return palette == nullptr ? 0 : static_cast<UINT>(palette->entries.size());
}

}  // namespace win
