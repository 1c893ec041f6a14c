#pragma once
// The tree served on the accessibility bus: every object at
// /org/a11y/atspi/accessible/<id>, answered from the program's loop (the
// bus's watcher hands each batch of calls to it), and the events a screen
// reader follows, found by comparing the tree with the one last told.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/access/AccessProvider.h"
#include "platform/access/AccessTree.h"

namespace bus {
class SessionBus;
class BusPump;
}  // namespace bus

namespace a11y {

class AccessService {
 public:
  // Connects to the accessibility bus at `address`, serves the tree of the
  // program named `applicationName` with the items of `providers` (which
  // must outlive the service) and embeds it in the registry's root. nullptr
  // when the bus cannot be reached, with the reason in *why.
  [[nodiscard]] static std::unique_ptr<AccessService> Create(const std::string& address,
                                                             const std::string& applicationName,
                                                             const std::vector<AccessProvider*>* providers,
                                                             std::string* why);
  // Takes the application out of the registry's root and disconnects.
  ~AccessService();
  AccessService(const AccessService&) = delete;
  AccessService& operator=(const AccessService&) = delete;

  // Something may have changed: the tree is looked at again from the loop,
  // once however often this is called before.
  void Look();
  // Speaks `text` (Windows-1252) once: the announcement object shows it and
  // the Announcement event carries it.
  void Announce(const std::string& text);

  struct Impl;

 private:
  explicit AccessService(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace a11y
