#include "apps/vantr/ProgramStart.h"

#include <algorithm>
#include <vector>

#include "assets/icon/VantrIcon.h"
#include "platform/bwcc/Bwcc.h"
#include "platform/gdi/Surface.h"
#include "platform/user/Desktop.h"
#include "platform/user/controls/Dialog.h"
#include "resources/DialogTemplates.h"

namespace {

const win::DialogTemplate* FindProgramTemplate(const char* name) {
  return name != nullptr ? resources::FindDialogTemplate(name) : nullptr;
}

// A surface has no alpha: the icon's edges are blended onto the desktop
// colour, which is where a minimised window shows its icon.
std::uint32_t Blend(std::uint32_t argb, std::uint32_t background) noexcept {
  const std::uint32_t alpha = argb >> 24;
  std::uint32_t pixel = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const std::uint32_t front = (argb >> shift) & 0xFF;
    const std::uint32_t back = (background >> shift) & 0xFF;
    pixel |= ((front * alpha + back * (255 - alpha) + 127) / 255) << shift;
  }
  return pixel;
}

std::vector<win::gdi::Surface> IconSurfaces() {
  std::vector<win::gdi::Surface> surfaces;
  for (const assets::IconImage& image : assets::VantrIconImages()) {
    win::gdi::Surface surface(image.width, image.height);
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        surface.Set(x, y, Blend(image.pixels[y * image.width + x], win::user::kDesktopPixel));
      }
    }
    surfaces.push_back(std::move(surface));
  }
  // Largest first: the window manager shows the first image.
  std::reverse(surfaces.begin(), surfaces.end());
  return surfaces;
}

}  // namespace

void RegisterProgramResources() {
  win::SetDialogTemplateFinder(&FindProgramTemplate);
  win::bwcc::RegisterCustomControls();
  static const bool iconRegistered = [] {
    win::user::RegisterIconResource("vantr", IconSurfaces());
    return true;
  }();
  (void)iconRegistered;
}
