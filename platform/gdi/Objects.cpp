/*
 * Keeps objects and device contexts in two tables keyed by address, so a handle that is not a key
 * finds nothing. An entry's selection count decides its lifetime: AddDc and CountSelection raise
 * it, ObjectDeselected lowers it, also on behalf of RemoveDc, and ReleaseObject frees at once only
 * when it is zero. Otherwise the object is marked and its last deselection frees it. Stock objects
 * share the table but are exempt from freeing. Each counted selection needs exactly one matching
 * deselection, or a marked object stays forever or goes while a context still uses it.
 */
#include "platform/gdi/Objects.h"

#include <unordered_map>
#include <variant>

#include "platform/gdi/Fonts.h"

namespace win::gdi {
namespace {

using Owner = std::variant<std::unique_ptr<BitmapObject>, std::unique_ptr<PaletteObject>, std::unique_ptr<FontObject>,
                           std::unique_ptr<BrushObject>, std::unique_ptr<PenObject>>;

// A marked entry stays in the table, and the lookups still find it, until `selections` falls to 0.
struct Entry {
  Owner owner;
  ObjectKind kind;
  bool stock = false;
  bool marked = false;
  int selections = 0;
};

struct Tables {
  std::unordered_map<const HGDIOBJ__*, Entry> objects;
  std::unordered_map<const HDC__*, std::unique_ptr<DeviceContext>> dcs;
};

Tables& TheTables() {
  // Never destroyed, so that objects outliving static destruction stay safe.
  static Tables* tables = new Tables;
  return *tables;
}

// The result survives later insertions, since the map does not move its elements, but not the
// erasure of this entry.
Entry* FindEntry(HGDIOBJ handle) noexcept {
  auto& objects = TheTables().objects;
  const auto found = objects.find(handle);
  return found == objects.end() ? nullptr : &found->second;
}

template <typename Object>
Object* FindAs(HGDIOBJ handle) noexcept {
  Entry* entry = FindEntry(handle);
  if (entry == nullptr) {
    return nullptr;
  }
  // Another alternative in the variant gives null here, so a pen's handle passed to FindBrush
  // finds nothing.
  auto* owner = std::get_if<std::unique_ptr<Object>>(&entry->owner);
  return owner == nullptr ? nullptr : owner->get();
}

template <typename Object>
HGDIOBJ Add(std::unique_ptr<Object> object, ObjectKind kind, bool stock = false) {
  // The address must be taken before the move below, which leaves `object` empty.
  HGDIOBJ handle = object.get();
  TheTables().objects.emplace(handle, Entry{Owner{std::move(object)}, kind, stock});
  return handle;
}

HBRUSH MakeBrush(std::optional<COLORREF> colour) {
  auto brush = std::make_unique<BrushObject>();
  // Without a colour `pixel` stays empty, which is what makes the hollow brush.
  if (colour) {
    brush->pixel = PixelFromColour(*colour);
  }
  return static_cast<HBRUSH>(Add(std::move(brush), ObjectKind::Brush, true));
}

HPEN MakePen(std::optional<COLORREF> colour) {
  auto pen = std::make_unique<PenObject>();
  if (colour) {
    pen->pixel = PixelFromColour(*colour);
  }
  return static_cast<HPEN>(Add(std::move(pen), ObjectKind::Pen, true));
}

struct StockObjects {
  // Indexed by the stock constants, the highest being DEFAULT_PALETTE, 15. Numbers without an
  // object, such as 9 or 14, stay null, and Stock hands that null on.
  HGDIOBJ objects[16]{};
  HBITMAP bitmap = nullptr;
};

StockObjects MakeStock() {
  StockObjects stock;
  stock.objects[WHITE_BRUSH] = MakeBrush(RGB(255, 255, 255));
  stock.objects[LTGRAY_BRUSH] = MakeBrush(RGB(192, 192, 192));
  stock.objects[GRAY_BRUSH] = MakeBrush(RGB(128, 128, 128));
  stock.objects[DKGRAY_BRUSH] = MakeBrush(RGB(64, 64, 64));
  stock.objects[BLACK_BRUSH] = MakeBrush(RGB(0, 0, 0));
  stock.objects[NULL_BRUSH] = MakeBrush(std::nullopt);
  stock.objects[WHITE_PEN] = MakePen(RGB(255, 255, 255));
  stock.objects[BLACK_PEN] = MakePen(RGB(0, 0, 0));
  stock.objects[NULL_PEN] = MakePen(std::nullopt);
  // Passing the function's address, not its result, picks the deferred constructor, so no font is
  // searched for here.
  stock.objects[SYSTEM_FONT] = Add(std::make_unique<FontObject>(&DefaultRealFont), ObjectKind::Font, true);
  auto palette = std::make_unique<PaletteObject>();
  // The twenty static colours of a 256-colour display.
  static constexpr std::uint32_t kStatic[20] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080,
                                                0xC0C0C0, 0xC0DCC0, 0xA6CAF0, 0xFFFBF0, 0xA0A0A4, 0x808080, 0xFF0000,
                                                0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
  for (std::uint32_t pixel : kStatic) {
    // Splits 0xRRGGBB from the top: 0xA6CAF0 becomes red 166, green 202, blue 240.
    palette->entries.push_back(
        PALETTEENTRY{static_cast<BYTE>(pixel >> 16), static_cast<BYTE>(pixel >> 8), static_cast<BYTE>(pixel), 0});
  }
  stock.objects[DEFAULT_PALETTE] = Add(std::move(palette), ObjectKind::Palette, true);
  stock.bitmap = static_cast<HBITMAP>(Add(std::make_unique<BitmapObject>(Surface(1, 1, 0)), ObjectKind::Bitmap, true));
  return stock;
}

const StockObjects& TheStock() {
  static const StockObjects stock = MakeStock();
  return stock;
}

// Erasing the entry destroys the object too, so every pointer to either is dead afterwards.
void Free(HGDIOBJ handle) noexcept { TheTables().objects.erase(handle); }

}  // namespace

// Clearing the contexts this way bypasses RemoveDc, so no count is lowered. The surviving stock
// entries therefore have theirs set back to zero by hand, and stock handles obtained earlier
// remain valid.
void ForgetObjects() noexcept {
  Tables& tables = TheTables();
  tables.dcs.clear();
  std::erase_if(tables.objects, [](const auto& entry) { return !entry.second.stock; });
  for (auto& [handle, entry] : tables.objects) {
    entry.selections = 0;
    entry.marked = false;
  }
}

DeviceContext* FindDc(HDC handle) noexcept {
  auto& dcs = TheTables().dcs;
  const auto found = dcs.find(handle);
  return found == dcs.end() ? nullptr : found->second.get();
}

BitmapObject* FindBitmap(HGDIOBJ handle) noexcept { return FindAs<BitmapObject>(handle); }
PaletteObject* FindPalette(HGDIOBJ handle) noexcept { return FindAs<PaletteObject>(handle); }
FontObject* FindFont(HGDIOBJ handle) noexcept { return FindAs<FontObject>(handle); }
BrushObject* FindBrush(HGDIOBJ handle) noexcept { return FindAs<BrushObject>(handle); }
PenObject* FindPen(HGDIOBJ handle) noexcept { return FindAs<PenObject>(handle); }

// Answers for marked objects as well; IsUsable is the test that excludes them.
std::optional<ObjectKind> KindOf(HGDIOBJ handle) noexcept {
  const Entry* entry = FindEntry(handle);
  if (entry == nullptr) {
    return std::nullopt;
  }
  return entry->kind;
}

bool IsUsable(HGDIOBJ handle) noexcept {
  const Entry* entry = FindEntry(handle);
  return entry != nullptr && !entry->marked;
}

HBITMAP AddBitmap(std::unique_ptr<BitmapObject> bitmap) {
  return static_cast<HBITMAP>(Add(std::move(bitmap), ObjectKind::Bitmap));
}
HPALETTE AddPalette(std::unique_ptr<PaletteObject> palette) {
  return static_cast<HPALETTE>(Add(std::move(palette), ObjectKind::Palette));
}
HFONT AddFont(std::unique_ptr<FontObject> font) { return static_cast<HFONT>(Add(std::move(font), ObjectKind::Font)); }
HBRUSH AddBrush(std::unique_ptr<BrushObject> brush) {
  return static_cast<HBRUSH>(Add(std::move(brush), ObjectKind::Brush));
}
HPEN AddPen(std::unique_ptr<PenObject> pen) { return static_cast<HPEN>(Add(std::move(pen), ObjectKind::Pen)); }

HDC AddDc(std::unique_ptr<DeviceContext> dc) {
  // Read before the context is moved into the table, as the map key and the result both need it.
  HDC handle = dc.get();
  // A new context holds the stock objects, counted like any selection.
  for (HGDIOBJ held :
       {static_cast<HGDIOBJ>(dc->bitmap), static_cast<HGDIOBJ>(dc->font), static_cast<HGDIOBJ>(dc->brush),
        static_cast<HGDIOBJ>(dc->pen), static_cast<HGDIOBJ>(dc->palette)}) {
    // A member that is null finds no entry and is not counted; RemoveDc skips it in the same way.
    if (Entry* entry = FindEntry(held)) {
      ++entry->selections;
    }
  }
  TheTables().dcs.emplace(handle, std::move(dc));
  return handle;
}

void RemoveDc(HDC handle) noexcept {
  auto& dcs = TheTables().dcs;
  const auto found = dcs.find(handle);
  if (found == dcs.end()) {
    return;
  }
  // Ownership moves to a local so that the context's members can still be read after its table
  // entry is gone; it is destroyed on return.
  std::unique_ptr<DeviceContext> dc = std::move(found->second);
  dcs.erase(found);
  // The back pointer must be cleared before the loop below, which may free the bitmap. It is left
  // alone if it names a different context.
  if (BitmapObject* bitmap = FindBitmap(dc->bitmap); bitmap != nullptr && bitmap->selectedInto == dc.get()) {
    bitmap->selectedInto = nullptr;
  }
  for (HGDIOBJ held :
       {static_cast<HGDIOBJ>(dc->bitmap), static_cast<HGDIOBJ>(dc->font), static_cast<HGDIOBJ>(dc->brush),
        static_cast<HGDIOBJ>(dc->pen), static_cast<HGDIOBJ>(dc->palette)}) {
    ObjectDeselected(held);
  }
}

bool ReleaseObject(HGDIOBJ handle) noexcept {
  Entry* entry = FindEntry(handle);
  if (entry == nullptr) {
    return false;
  }
  // Deleting a stock object reports success and changes nothing.
  if (entry->stock) {
    return true;
  }
  // While marked, the object can still be found and drawn with by the contexts that hold it, but
  // IsUsable turns false.
  if (entry->selections > 0) {
    entry->marked = true;
    return true;
  }
  Free(handle);
  return true;
}

void ObjectDeselected(HGDIOBJ handle) noexcept {
  Entry* entry = FindEntry(handle);
  if (entry == nullptr) {
    return;
  }
  if (entry->selections > 0) {
    --entry->selections;
  }
  // A marked pen held by two contexts goes from 2 to 1 at the first deselection and stays; the
  // second brings it to 0 and frees it.
  if (entry->selections == 0 && entry->marked && !entry->stock) {
    Free(handle);
  }
}

bool IsSelectedAnywhere(HGDIOBJ handle) noexcept {
  const Entry* entry = FindEntry(handle);
  return entry != nullptr && entry->selections > 0;
}

// SelectPalette counts the new palette before dropping the old one, so selecting the same one
// again runs 1, 2, 1 and never touches 0.
void CountSelection(HGDIOBJ handle) noexcept {
  if (Entry* entry = FindEntry(handle)) {
    ++entry->selections;
  }
}

HGDIOBJ Stock(int which) noexcept {
  // The bound is the size of the stock array; numbers outside it give null.
  if (which < 0 || which >= 16) {
    return nullptr;
  }
  return TheStock().objects[which];
}

HBITMAP StockBitmap() noexcept { return TheStock().bitmap; }

// Changes neither the selection counts nor the `selectedInto` of the bitmap held before; both are
// left to the caller. An unknown handle leaves the context with no surface and an empty clip, so
// EffectiveClip gives nothing to draw into.
void AttachBitmap(DeviceContext& dc, HBITMAP handle) noexcept {
  BitmapObject* bitmap = FindBitmap(handle);
  dc.bitmap = handle;
  // This points inside the bitmap object, so it holds only while that object lives; the selection
  // count is what keeps it from being freed.
  dc.surface = bitmap == nullptr ? nullptr : &bitmap->surface;
  dc.clip.clear();
  if (bitmap != nullptr) {
    // Many contexts can hold the stock bitmap at once, so no single holder is recorded for it.
    if (handle != StockBitmap()) {
      bitmap->selectedInto = &dc;
    }
    dc.clip.push_back(RECT{0, 0, bitmap->surface.width, bitmap->surface.height});
  }
}

}  // namespace win::gdi
