// The costs of one face paint: the skin made from its DIB, the blit of the
// whole face, and a font made, used for a line of text and deleted.

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/gdi/Gdi.h"

using namespace win;

namespace {

constexpr int kWidth = 325;
constexpr int kHeight = 146;

struct DibInfo {
  BITMAPINFOHEADER header;
  RGBQUAD colours[256];
};

DibInfo SkinInfo() {
  DibInfo info{};
  info.header.biSize = 40;
  info.header.biWidth = kWidth;
  info.header.biHeight = kHeight;
  info.header.biPlanes = 1;
  info.header.biBitCount = 8;
  info.header.biClrUsed = 256;
  for (int i = 0; i < 256; ++i) {
    info.colours[i] = RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(255 - i), static_cast<BYTE>(i / 2), 0};
  }
  return info;
}

std::vector<std::uint8_t> SkinBits() {
  std::vector<std::uint8_t> bits(static_cast<std::size_t>((kWidth + 3) / 4 * 4 * kHeight));
  for (std::size_t i = 0; i < bits.size(); ++i) {
    bits[i] = static_cast<std::uint8_t>(i * 7);
  }
  return bits;
}

void MakeSkinBitmap(benchmark::State& state) {
  const DibInfo info = SkinInfo();
  const std::vector<std::uint8_t> bits = SkinBits();
  for (auto _ : state) {
    HBITMAP bitmap = CreateDIBitmap(nullptr, &info.header, CBM_INIT, bits.data(),
                                    reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS);
    benchmark::DoNotOptimize(bitmap);
    DeleteObject(bitmap);
  }
}
BENCHMARK(MakeSkinBitmap);

void BlitWholeFace(benchmark::State& state) {
  const DibInfo info = SkinInfo();
  const std::vector<std::uint8_t> bits = SkinBits();
  HBITMAP skin = CreateDIBitmap(nullptr, &info.header, CBM_INIT, bits.data(),
                                reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS);
  gdi::Surface window(kWidth, kHeight);
  HDC target = CreateSurfaceDC(window, POINT{0, 0}, {RECT{0, 0, kWidth, kHeight}});
  for (auto _ : state) {
    HDC memory = CreateCompatibleDC(target);
    HGDIOBJ previous = SelectObject(memory, skin);
    BitBlt(target, 0, 0, kWidth, kHeight, memory, 0, 0, SRCCOPY);
    SelectObject(memory, previous);
    DeleteDC(memory);
  }
  DeleteDC(target);
  DeleteObject(skin);
}
BENCHMARK(BlitWholeFace);

void TitleTextWithAFreshFont(benchmark::State& state) {
  gdi::Surface window(kWidth, kHeight);
  HDC dc = CreateSurfaceDC(window, POINT{0, 0}, {RECT{0, 0, kWidth, kHeight}});
  SetBkColor(dc, RGB(0, 0, 0));
  SetTextColor(dc, RGB(91, 179, 143));
  const RECT clip{77, 64, 324, 78};
  static constexpr char title[] = "Wish You Were Here - Shine On You Crazy Diamond";
  for (auto _ : state) {
    HFONT font = CreateFont(16, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_RASTER_PRECIS, CLIP_CHARACTER_PRECIS,
                            PROOF_QUALITY, DEFAULT_PITCH, "Small Fonts");
    HGDIOBJ previous = SelectObject(dc, font);
    ExtTextOut(dc, 77, 65, ETO_CLIPPED, &clip, title, sizeof title - 1, nullptr);
    SelectObject(dc, previous);
    DeleteObject(font);
  }
  DeleteDC(dc);
}
BENCHMARK(TitleTextWithAFreshFont);

}  // namespace
