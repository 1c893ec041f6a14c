#include "platform/reset/PlatformReset.h"

#include "platform/gdi/GdiReset.h"
#include "platform/kernel/IdleTasks.h"
#include "platform/mci/Mci.h"
#include "platform/owl/Application.h"
#include "platform/user/Desktop.h"
#include "platform/user/LoopTasks.h"
#include "platform/user/controls/Controls.h"

namespace win {

namespace {

struct ModuleReset {
  const char* module;
  void (*reset)() noexcept;
};

// Every module of the platform that keeps state, in the order they let go of
// it: the objects above the windows first, the windows, then what they drew
// with, then the devices.
constexpr ModuleReset kModules[] = {
    {"owl", &owl::ResetFramework},           // the running application, window objects' bindings
    {"controls", &controls::ResetControls},  // control and dialog states, modal loops
    {"loop tasks", &user::DropLoopTasks},    // work queued for the loop by other threads
    {"idle tasks", &DropIdleTasks},          // work waiting for the screen to be up
    {"user", &user::ResetWindowManager},     // windows, timers, queues, capture, focus
    {"gdi", &gdi::ResetGdi},                 // device contexts, objects, added font files
    {"mci", &mci::CloseAllDevices},          // open devices
};

}  // namespace

void ResetPlatform() noexcept {
  for (const ModuleReset& row : kModules) row.reset();
}

}  // namespace win
