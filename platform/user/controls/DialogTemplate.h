#pragma once
// A dialog template held as data: the dialog window's class, style, caption,
// place and size in dialog units, its font, and its controls in template order
// (which is also the tab order). The program's templates live in resources/;
// the dialog manager turns a template into windows.

#include <cstdint>
#include <span>

#include "platform/Types.h"

namespace win {

struct DialogItemTemplate {
  int id = -1;                      // -1 for items nobody addresses
  const char* className = nullptr;  // "EDIT", "LISTBOX", "BUTTON", "STATIC" or a registered class
  const char* text = "";
  std::int16_t x = 0;  // dialog units: a quarter of the font's average width
  std::int16_t y = 0;  // dialog units: an eighth of the font's height
  std::int16_t cx = 0;
  std::int16_t cy = 0;
  DWORD style = 0;
};

struct DialogTemplate {
  const char* name = "";
  const char* className = nullptr;  // nullptr: the platform's plain dialog class
  DWORD style = 0;
  const char* caption = "";
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::int16_t cx = 0;
  std::int16_t cy = 0;
  const char* fontFace = nullptr;  // nullptr: the system font of dialogs
  int fontPointSize = 0;
  std::span<const DialogItemTemplate> items;
};

}  // namespace win
