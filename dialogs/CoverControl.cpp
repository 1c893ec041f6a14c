#include "dialogs/CoverControl.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "library/DiscLibrary.h"
#include "names/CoverPicture.h"
#include "names/LookupSettings.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/LoopTasks.h"
#include "platform/user/User.h"

namespace {

// The slot of a dialog's cover in the cover worker; a dialog shows the
// smaller size.
constexpr int kControlSlot = 2;
constexpr names::CoverSize kControlCoverSize = names::CoverSize::Small;

// The control that waits for a cover, and for which release: a later request
// or a destroyed control leaves an answer that comes unused.
struct WaitingControl {
  win::HWND control = nullptr;
  std::string release;
};
WaitingControl waitingControl;

// `width` × `height` scaled to fit inside `boxWidth` × `boxHeight` with its
// proportions kept, never larger than it is; at least one pixel a side.
std::pair<int, int> FitInside(std::uint32_t width, std::uint32_t height, int boxWidth, int boxHeight) {
  if (width == 0 || height == 0 || boxWidth <= 0 || boxHeight <= 0) return {0, 0};
  double scale = std::min(static_cast<double>(boxWidth) / width, static_cast<double>(boxHeight) / height);
  scale = std::min(scale, 1.0);
  return {std::max(1, static_cast<int>(width * scale)), std::max(1, static_cast<int>(height * scale))};
}

// The picture scaled down to `width` × `height` by averaging the source pixels
// that each target pixel covers, laid over white where it is transparent; as
// 0x00RRGGBB rows from the bottom, as a bitmap's bits are.
std::vector<std::uint32_t> ScaledBits(const names::CoverPixels& picture, int width, int height) {
  std::vector<std::uint32_t> bits(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    const std::uint32_t top = static_cast<std::uint32_t>(std::uint64_t{picture.height} * y / height);
    const std::uint32_t bottom =
        std::max(top + 1, static_cast<std::uint32_t>(std::uint64_t{picture.height} * (y + 1) / height));
    for (int x = 0; x < width; ++x) {
      const std::uint32_t left = static_cast<std::uint32_t>(std::uint64_t{picture.width} * x / width);
      const std::uint32_t right =
          std::max(left + 1, static_cast<std::uint32_t>(std::uint64_t{picture.width} * (x + 1) / width));
      std::uint64_t sum[3] = {0, 0, 0};
      std::uint64_t count = 0;
      for (std::uint32_t sy = top; sy < bottom; ++sy) {
        for (std::uint32_t sx = left; sx < right; ++sx) {
          const std::uint8_t* p = picture.rgba.data() + (std::size_t{sy} * picture.width + sx) * 4;
          for (int c = 0; c < 3; ++c) sum[c] += (p[c] * p[3] + 255u * (255u - p[3])) / 255u;
          ++count;
        }
      }
      const auto channel = [&](int c) { return static_cast<std::uint32_t>(sum[c] / count); };
      bits[static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
          channel(0) << 16 | channel(1) << 8 | channel(2);
    }
  }
  return bits;
}

// Puts the picture in `file` into the static control, scaled to fit it.
void PutPicture(win::HWND control, const std::string& file) {
  const names::CoverDecode decoded = names::LoadCover(file, names::kMaxCoverBytes);
  if (!decoded.ok) return;
  win::RECT client{};
  (void)win::GetClientRect(control, &client);
  const auto [width, height] =
      FitInside(decoded.pixels.width, decoded.pixels.height, client.right - client.left, client.bottom - client.top);
  if (width == 0) return;
  const std::vector<std::uint32_t> bits = ScaledBits(decoded.pixels, width, height);
  win::BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = win::BI_RGB;
  win::HDC screen = win::GetDC(nullptr);
  win::HBITMAP bitmap =
      win::CreateDIBitmap(screen, &info.bmiHeader, win::CBM_INIT, bits.data(), &info, win::DIB_RGB_COLORS);
  (void)win::ReleaseDC(nullptr, screen);
  if (bitmap != nullptr) (void)win::SendMessage(control, win::STM_SETIMAGE, 0, reinterpret_cast<win::LPARAM>(bitmap));
}

}  // namespace

names::CoverLookup& PlayerCoverLookup() {
  static names::CoverLookup lookup;
  return lookup;
}

void ShowCoverInControl(win::HWND control, const std::string& releaseMbid) {
  if (control == nullptr) return;
  (void)win::SendMessage(control, win::STM_SETIMAGE, 0, 0);
  waitingControl = {};
  PlayerCoverLookup().Cancel(kControlSlot);
  names::LookupSettings settings = names::ReadLookupSettings(ProgramDirectory(), names::CurrentLookupDefaults());
  if (!settings.coverArt || !names::IsMusicBrainzId(releaseMbid)) return;
  if (auto cached = names::CachedCover(settings.coverDirectory, releaseMbid, kControlCoverSize)) {
    PutPicture(control, *cached);
    return;
  }
  waitingControl = {control, releaseMbid};
  PlayerCoverLookup().Fetch(kControlSlot, releaseMbid, kControlCoverSize, std::move(settings),
                            [](const std::string& asked, const names::CoverAnswer& answer) {
                              if (answer.kind != names::CoverAnswer::Kind::Found) return;
                              win::user::RunOnLoop([asked, file = answer.file] {
                                const WaitingControl waiting = waitingControl;
                                if (waiting.release != asked || win::IsWindow(waiting.control) == win::FALSE) return;
                                waitingControl = {};
                                PutPicture(waiting.control, file);
                              });
                            });
}
