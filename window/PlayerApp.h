#pragma once
// The application object: one instance only, whose main window is the player.

#include <cstdint>

#include "platform/owl/Application.h"

class PlayerApp : public owl::TApplication {
 public:
  explicit PlayerApp(int showCommand = win::SW_SHOWNORMAL);
  // Leaves the accessibility bus, if the program was on it.
  ~PlayerApp() override;

  void InitApplication() override;
  // A later instance shows "This application is already running!" and posts
  // the quit request 1; the framework's initialisation follows in any case.
  void InitInstance() override;
  // Makes the player window object, for the first instance only.
  void InitMainWindow() override;

  // 1 once the first-instance initialisation ran.
  std::uint8_t firstInstance = 0;
};

inline constexpr const char kAlreadyRunningText[] = "This application is already running!";
