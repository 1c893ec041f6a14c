#pragma once

#include "tools/artpaint/Image.h"

namespace art {

// Paints the icon of face button `command` (1..10) on the key cap whose
// top-left corner is (left, top).
void PaintButtonIcon(Image& image, int command, int left, int top);

}  // namespace art
