// How fast the window manager turns a second of the player into pixels: the
// regions invalidated by a timer tick, their paint, and the screen composed
// for the backend; and how fast messages go round the loop.

#include <benchmark/benchmark.h>

#include "platform/backend/headless/Headless.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/Desktop.h"
#include "platform/user/User.h"

namespace {

using namespace win;

// The timer branch only marks regions. Their painting follows as WM_PAINT while the message loop
// runs, so one RunUntilIdle covers both the tick and its repaint.
LRESULT FaceProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER) {
    const RECT regions[] = {{39, 39, 70, 72}, {163, 39, 222, 60}, {77, 39, 153, 61}, {77, 64, 325, 78}};
    for (const RECT& region : regions) InvalidateRect(window, &region, FALSE);
    return 0;
  }
  if (message != WM_PAINT) return DefWindowProc(window, message, wParam, lParam);
  PAINTSTRUCT paint;
  // BeginPaint limits drawing to the invalidated area and validates it, so filling the whole
  // client changes just those regions and WM_PAINT does not keep coming.
  HDC dc = BeginPaint(window, &paint);
  RECT client;
  GetClientRect(window, &client);
  HBRUSH brush = CreateSolidBrush(RGB(90, 90, 90));
  FillRect(dc, &client, brush);
  DeleteObject(brush);
  EndPaint(window, &paint);
  return 0;
}

HWND MakeFace() {
  // The flag outlives each benchmark, so the code counts on the class staying registered after
  // ResetWindowManager.
  static bool registered = false;
  if (!registered) {
    WNDCLASS windowClass;
    windowClass.lpfnWndProc = &FaceProc;
    windowClass.lpszClassName = "BenchFace";
    RegisterClass(&windowClass);
    registered = true;
  }
  return CreateWindow("BenchFace", "", WS_POPUP | WS_VISIBLE, 30, 30, 340, 130, nullptr, nullptr, nullptr, nullptr);
}

void BM_TimerTickRepaint(benchmark::State& state) {
  headless::HeadlessBackend screen;
  const HWND face = MakeFace();
  SetTimer(face, 264, 1000, nullptr);
  screen.RunUntilIdle();
  for (auto _ : state) {
    // The step equals the timer's period of 1000 ms, so each iteration covers one tick. The loop
    // was drained beforehand to keep the first full paint out of the timing.
    screen.AdvanceTime(1000);
    screen.RunUntilIdle();
  }
  user::ResetWindowManager();
}
BENCHMARK(BM_TimerTickRepaint);

void BM_ComposeScreen(benchmark::State& state) {
  headless::HeadlessBackend screen;
  MakeFace();
  // Overlaps the first window, which spans 30 to 370 across and 30 to 160 down: they share x from
  // 166 to 370 and y from 136 to 160.
  CreateWindow("BenchFace", "", WS_POPUP | WS_VISIBLE | WS_DLGFRAME, 166, 136, 308, 208, nullptr, nullptr, nullptr,
               nullptr);
  screen.RunUntilIdle();
  for (auto _ : state) benchmark::DoNotOptimize(screen.Screenshot());
  user::ResetWindowManager();
}
BENCHMARK(BM_ComposeScreen);

void BM_ComposeCaptionedWindow(benchmark::State& state) {
  headless::HeadlessBackend screen;
  MakeFace();
  const HWND dialog =
      CreateWindow("BenchFace", "Setup", WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 100, 100, 300,
                   220, nullptr, nullptr, nullptr, nullptr);
  screen.RunUntilIdle();
  for (auto _ : state) benchmark::DoNotOptimize(user::ComposeWindow(dialog));
  user::ResetWindowManager();
}
BENCHMARK(BM_ComposeCaptionedWindow);

// FaceProc hands WM_USER to DefWindowProc and invalidates nothing, so the time is that of posting
// and dispatching without a paint.
void BM_PostAndDispatch(benchmark::State& state) {
  headless::HeadlessBackend screen;
  const HWND face = MakeFace();
  screen.RunUntilIdle();
  for (auto _ : state) {
    PostMessage(face, WM_USER, 1, 2);
    screen.RunUntilIdle();
  }
  user::ResetWindowManager();
}
BENCHMARK(BM_PostAndDispatch);

}  // namespace
