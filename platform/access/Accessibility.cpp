#include "platform/access/Accessibility.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/access/AccessProvider.h"
#include "platform/access/AccessService.h"
#include "platform/access/ControlInput.h"
#include "platform/bus/BusPump.h"
#include "platform/bus/SessionBus.h"

namespace a11y {

namespace {

constexpr const char* kStatusName = "org.a11y.Bus";
constexpr const char* kStatusPath = "/org/a11y/bus";
constexpr const char* kStatusInterface = "org.a11y.Status";
constexpr const char* kProperties = "org.freedesktop.DBus.Properties";

struct Follower {
  std::string applicationName;
  std::unique_ptr<bus::SessionBus> session;
  std::unique_ptr<bus::BusPump> pump;
  std::optional<bool> isEnabled;
  std::optional<bool> screenReaderEnabled;
  std::unique_ptr<AccessService> service;
  bool connecting = false;
};

std::vector<AccessProvider*>& Providers() {
  static std::vector<AccessProvider*> providers;
  return providers;
}

std::unique_ptr<Follower>& TheFollower() {
  static std::unique_ptr<Follower> follower;
  return follower;
}

void Connect(Follower& follower, const std::string& address) {
  std::string why;
  follower.service = AccessService::Create(address, follower.applicationName, &Providers(), &why);
  if (!follower.service) std::fprintf(stderr, "vantr: the accessibility bus cannot be reached: %s\n", why.c_str());
}

// Connects or disconnects as the two properties now say.
void Decide(Follower& follower) {
  const bool wanted = AccessibilityWanted(follower.isEnabled, follower.screenReaderEnabled);
  if (!wanted) {
    follower.service.reset();
    return;
  }
  if (follower.service || follower.connecting) return;
  follower.connecting = true;
  follower.session->CallAsync(
      kStatusName, kStatusPath, kStatusName, "GetAddress", {},
      [](std::optional<bus::Value> answer) {
        Follower* now = TheFollower().get();
        if (now == nullptr) return;
        now->connecting = false;
        const auto* address = answer ? std::get_if<std::string>(&answer->data) : nullptr;
        if (address == nullptr || address->empty()) return;
        if (AccessibilityWanted(now->isEnabled, now->screenReaderEnabled) && !now->service) {
          Connect(*now, *address);
        }
      },
      false);
}

void AskStatus(Follower& follower) {
  for (const char* property : {"IsEnabled", "ScreenReaderEnabled"}) {
    const std::string name = property;
    follower.session->CallAsync(
        kStatusName, kStatusPath, kProperties, "Get", {bus::Value{std::string(kStatusInterface)}, bus::Value{name}},
        [name](std::optional<bus::Value> answer) {
          Follower* now = TheFollower().get();
          if (now == nullptr) return;
          const auto* on = answer ? std::get_if<bool>(&answer->data) : nullptr;
          std::optional<bool>& field = name == "IsEnabled" ? now->isEnabled : now->screenReaderEnabled;
          field = on != nullptr ? std::optional<bool>(*on) : std::nullopt;
          Decide(*now);
        },
        false);
  }
}

void Changed(const std::vector<bus::Value>& args) {
  Follower* follower = TheFollower().get();
  if (follower == nullptr || args.size() < 2) return;
  const auto* interface = std::get_if<std::string>(&args[0].data);
  const auto* changed = std::get_if<bus::Dict>(&args[1].data);
  if (interface == nullptr || *interface != kStatusInterface || changed == nullptr) return;
  for (const bus::DictEntry& entry : *changed) {
    const auto* on = std::get_if<bool>(&entry.value.data);
    if (on == nullptr) continue;
    if (entry.key == "IsEnabled") follower->isEnabled = *on;
    if (entry.key == "ScreenReaderEnabled") follower->screenReaderEnabled = *on;
  }
  Decide(*follower);
}

void OwnerChanged(const std::vector<bus::Value>& args) {
  Follower* follower = TheFollower().get();
  if (follower == nullptr || args.empty()) return;
  const auto* name = std::get_if<std::string>(&args[0].data);
  if (name == nullptr || *name != kStatusName) return;
  // The bus launcher came or went: what it says now decides.
  follower->isEnabled.reset();
  follower->screenReaderEnabled.reset();
  Decide(*follower);
  AskStatus(*follower);
}

}  // namespace

void FollowAccessibility(const std::string& applicationName) {
  if (TheFollower()) return;
  auto follower = std::make_unique<Follower>();
  follower->applicationName = applicationName;
  if (const char* address = std::getenv("AT_SPI_BUS_ADDRESS"); address != nullptr && address[0] != '\0') {
    TheFollower() = std::move(follower);
    Connect(*TheFollower(), address);
    return;
  }
  follower->session = bus::SessionBus::Connect();
  if (!follower->session) return;
  follower->session->Subscribe(kStatusName, kStatusPath, kProperties, "PropertiesChanged", &Changed);
  follower->session->Subscribe("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                               "NameOwnerChanged", &OwnerChanged);
  TheFollower() = std::move(follower);
  AskStatus(*TheFollower());
  TheFollower()->pump = std::make_unique<bus::BusPump>(*TheFollower()->session);
}

void StopAccessibility() {
  std::unique_ptr<Follower> follower = std::move(TheFollower());
  if (!follower) return;
  follower->service.reset();
  follower->pump.reset();
}

void AddAccessProvider(AccessProvider* provider) {
  if (!IsProvider(provider)) Providers().push_back(provider);
}

void RemoveAccessProvider(AccessProvider* provider) {
  auto& providers = Providers();
  providers.erase(std::remove(providers.begin(), providers.end(), provider), providers.end());
}

bool IsProvider(AccessProvider* provider) noexcept {
  const auto& providers = Providers();
  return std::find(providers.begin(), providers.end(), provider) != providers.end();
}

void NoteAccessChange() {
  if (const Follower* follower = TheFollower().get(); follower != nullptr && follower->service) {
    follower->service->Look();
  }
}

void Announce(const std::string& text) {
  if (const Follower* follower = TheFollower().get(); follower != nullptr && follower->service) {
    follower->service->Announce(text);
  }
}

}  // namespace a11y
