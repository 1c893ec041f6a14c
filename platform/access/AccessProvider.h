#pragma once
// What a window that draws its own controls (a face that is one picture)
// tells the accessibility tree about them. The platform knows the windows and
// controls of its own classes; a window of the program's own class registers
// a provider for what is inside it, and the tree asks the provider each time
// it looks. Texts are Windows-1252 bytes, as everywhere in the program; the
// tree converts them at its edge.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Types.h"

namespace a11y {

enum class ItemKind : std::uint8_t {
  Button,  // a push button with one action, its click
  Label,   // a text that is read (Text interface)
};

struct AccessItem {
  std::int32_t id = 0;  // stable for as long as the window lives; > 0
  ItemKind kind = ItemKind::Label;
  std::string name;  // what it is called now ("Play", "Pause"); a label's is its text
  std::string text;  // a label's text
  win::RECT rect{};  // in the window's client pixels
  bool enabled = true;
  bool pressed = false;
  bool focused = false;
  // A text that changes all the time (a running clock) sends no change
  // events: a screen reader reads it when the user asks.
  bool quiet = false;
  std::string keyBinding;  // the key that does the same, as "space" or "F2"
};

class AccessProvider {
 public:
  virtual ~AccessProvider() = default;
  // True when the provider speaks for the inside of `window`.
  [[nodiscard]] virtual bool Describes(win::HWND window) = 0;
  // The items of `window`, in reading order. Program's thread.
  [[nodiscard]] virtual std::vector<AccessItem> Items(win::HWND window) = 0;
  // True for the window that carries the program's announcements (the main
  // window), one at most.
  [[nodiscard]] virtual bool Announces(win::HWND window) = 0;
  // Presses item `id` as a click would; false when it cannot be pressed.
  // Called from the program's loop, never from inside the bus's own work.
  virtual bool Press(win::HWND window, std::int32_t id) = 0;
};

// Adds a provider; it must stay until RemoveAccessProvider. Program's thread.
void AddAccessProvider(AccessProvider* provider);
void RemoveAccessProvider(AccessProvider* provider);

// Something a provider shows has changed (a name, a text): the tree looks
// again soon, and tells the screen reader what changed.
void NoteAccessChange();

// A short message for the screen reader to speak once (a new track), said
// so that readers which follow no announcement event speak it too.
void Announce(const std::string& text);

}  // namespace a11y
