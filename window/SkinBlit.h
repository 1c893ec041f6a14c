#pragma once
// Copying a picture's bitmap onto a window: through a memory context that holds
// the picture's palette (selected, unrealized and realized there only) and its
// bitmap. The face, the button looks and the title window all copy this way.

#include <cstdint>

#include "platform/Types.h"
#include "window/SkinImage.h"

// Copies width x height pixels from (sourceX, sourceY) of the picture to
// (x, y) of `target` with SRCCOPY. The picture must have a bitmap.
void BlitPicture(win::HDC target, const SkinImage& image, std::int32_t x, std::int32_t y, std::int32_t width,
                 std::int32_t height, std::int32_t sourceX, std::int32_t sourceY);
