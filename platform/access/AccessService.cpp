#include "platform/access/AccessService.h"

#include <poll.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "platform/access/AccessEvents.h"
#include "platform/access/KeyEvents.h"
#include "platform/access/NodeObject.h"
#include "platform/bus/BusPump.h"
#include "platform/bus/SessionBus.h"
#include "platform/user/LoopTasks.h"
#include "platform/user/User.h"
#include "platform/user/WindowWatch.h"

namespace a11y {

namespace {

constexpr const char* kRegistryName = "org.a11y.atspi.Registry";
constexpr const char* kSocketInterface = "org.a11y.atspi.Socket";
constexpr const char* kCachePath = "/org/a11y/atspi/cache";
constexpr const char* kDeviceEventsPath = "/org/a11y/atspi/registry/deviceeventcontroller";
constexpr const char* kDeviceEventsInterface = "org.a11y.atspi.DeviceEventController";
// How long a key waits for the screen reader at most (a reader answers in a
// few milliseconds).
constexpr std::chrono::milliseconds kKeyAnswer{500};

// The cache of objects some clients ask an application for when it comes:
// this application keeps none, and says so.
class EmptyCache final : public bus::BusObject {
 public:
  std::optional<bus::Reply> Call(const std::string& interface, const std::string& member,
                                 const std::vector<bus::Value>& /*args*/) override {
    if (interface != "org.a11y.atspi.Cache" || member != "GetItems") return std::nullopt;
    return bus::Reply{{bus::Value{bus::Array{"((so)(so)(so)iiassusau)", {}}}}, {}, {}};
  }
  std::optional<bus::Value> Get(const std::string&, const std::string&) override { return std::nullopt; }
  bus::Dict GetAll(const std::string&) override { return {}; }
  bus::Reply Set(const std::string&, const std::string&, const bus::Value&) override {
    return bus::ErrorReply("org.freedesktop.DBus.Error.PropertyReadOnly", "read-only");
  }
  std::string Introspection() override {
    return "<node><interface name=\"org.a11y.atspi.Cache\"><method name=\"GetItems\">"
           "<arg direction=\"out\" type=\"a((so)(so)(so)iiassusau)\"/></method></interface></node>";
  }
};

}  // namespace

struct AccessService::Impl : public TreeSource {
  std::unique_ptr<bus::SessionBus> bus;
  std::unique_ptr<bus::BusPump> pump;
  std::string applicationName;
  const std::vector<AccessProvider*>* providers = nullptr;
  std::string uniqueName;
  bus::Value registryRoot = NullReference();
  AnnouncementState announcement;
  std::unique_ptr<NodeObject> object;
  EmptyCache cache;
  AccessTree told;  // the tree as the clients were last told it
  bool lookQueued = false;
  bool building = false;
  bool wideKeyCodes = false;    // the registry's form of key events (see TellKey)
  bool triedBothForms = false;  // the form has been settled
  bool waitingForKey = false;   // inside TellKeyAndWait
  bool answered = false;        // the last key told had an answer (or a refusal) in time
  // A token that queued looks hold, so that one queued before the service
  // went does nothing.
  std::shared_ptr<Impl*> alive = std::make_shared<Impl*>(this);

  AccessTree Tree() override {
    building = true;
    AccessTree tree = AccessTree::Build(applicationName, *providers, announcement);
    building = false;
    return tree;
  }
  [[nodiscard]] const std::string& UniqueName() const override { return uniqueName; }
  [[nodiscard]] const bus::Value& RegistryRoot() const override { return registryRoot; }

  void Look() {
    if (building || lookQueued) return;
    lookQueued = true;
    std::weak_ptr<Impl*> token = alive;
    win::user::RunOnLoop([token] {
      if (const std::shared_ptr<Impl*> held = token.lock()) (*held)->Flush();
    });
  }

  void Flush() {
    lookQueued = false;
    AccessTree now = Tree();
    EventSink sink = [this](const Event& event) { Send(event); };
    TellChanges(told, now, uniqueName, sink);
    told = std::move(now);
    pump->ProcessNow();
  }

  void Send(const Event& event) {
    bus->EmitSignal(ObjectPathOf(event.id), event.interface, event.member,
                    {bus::Value{event.detail}, bus::Value{event.detail1}, bus::Value{event.detail2},
                     bus::Value{bus::Variant{{event.data}}}, bus::Value{bus::Dict{}}});
  }

  // The desktop's screen reader hears the program's keys through the
  // registry, as a toolkit tells them, and before the program acts on them:
  // a reader looks at the focus when the key comes, and a focus that had
  // already moved would be taken for the old one and not be read. So the
  // program waits for the registry's answer (true: the reader took the key
  // as its own command, and the program does not see it), and serves the
  // reader's questions meanwhile; a reader that does not answer in time
  // costs the key that wait once, and the program acts on the key.
  // Registries of at-spi2-core 2.46 take the key code and the modifiers as
  // 16-bit numbers, later ones as 32-bit: a refusal of the one form turns
  // to the other, and the key is told again.
  bool TellKey(const win::user::KeyNote& key) {
    if (waitingForKey) return false;  // a key that came while serving a question is not held up twice
    const KeyEvent event = KeyEventOf(key, static_cast<std::int32_t>(win::GetTickCount()));
    std::optional<bus::Value> answer = TellKeyAndWait(event, wideKeyCodes);
    if (!answer && answered && !triedBothForms) {
      triedBothForms = true;
      wideKeyCodes = !wideKeyCodes;
      answer = TellKeyAndWait(event, wideKeyCodes);
    }
    const bool* taken = answer ? std::get_if<bool>(&answer->data) : nullptr;
    return taken != nullptr && *taken;
  }

  // The answer to one key, or nullopt for a refusal (`answered` set) or no
  // answer in time (`answered` clear).
  std::optional<bus::Value> TellKeyAndWait(const KeyEvent& event, bool wide) {
    const bus::Value code = wide ? bus::Value{event.keycode} : bus::Value{static_cast<std::int16_t>(event.keycode)};
    const bus::Value modifiers =
        wide ? bus::Value{event.modifiers} : bus::Value{static_cast<std::int16_t>(event.modifiers)};
    const bus::Value argument{
        bus::Struct{{bus::Value{event.type}, bus::Value{event.keysym}, code, modifiers, bus::Value{event.timestampMs},
                     bus::Value{event.text}, bus::Value{event.isText}}}};
    // The answer lands in storage of its own: a call that outlives the wait
    // (no answer in time) finds it still there when it comes.
    struct Outcome {
      bool done = false;
      std::optional<bus::Value> answer;
    };
    const auto outcome = std::make_shared<Outcome>();
    bus->CallAsync(kRegistryName, kDeviceEventsPath, kDeviceEventsInterface, "NotifyListenersSync", {argument},
                   [outcome](std::optional<bus::Value> answer) {
                     outcome->done = true;
                     outcome->answer = std::move(answer);
                   });
    waitingForKey = true;
    const auto until = std::chrono::steady_clock::now() + kKeyAnswer;
    bus->Process();
    while (!outcome->done) {
      const auto now = std::chrono::steady_clock::now();
      if (now >= until) break;
      const bus::PollRequest request = bus->NextPoll();
      if (request.fd < 0) break;
      std::int64_t wait = std::chrono::ceil<std::chrono::milliseconds>(until - now).count();
      if (request.timeoutMs && *request.timeoutMs < wait) wait = *request.timeoutMs;
      pollfd watched{request.fd, request.events, 0};
      (void)poll(&watched, 1, static_cast<int>(wait));
      bus->Process();
    }
    waitingForKey = false;
    answered = outcome->done;
    return outcome->answer;
  }

  void Embed() {
    const bus::Value self{bus::Struct{{bus::Value{uniqueName}, bus::Value{bus::ObjectPath{ObjectPathOf("root")}}}}};
    std::weak_ptr<Impl*> token = alive;
    bus->CallAsync(kRegistryName, ObjectPathOf("root"), kSocketInterface, "Embed", {self},
                   [token](std::optional<bus::Value> answer) {
                     const std::shared_ptr<Impl*> held = token.lock();
                     if (!held || !answer || std::get_if<bus::Struct>(&answer->data) == nullptr) return;
                     (*held)->registryRoot = *answer;
                   });
  }
};

std::unique_ptr<AccessService> AccessService::Create(const std::string& address, const std::string& applicationName,
                                                     const std::vector<AccessProvider*>* providers, std::string* why) {
  std::unique_ptr<bus::SessionBus> connection = bus::SessionBus::ConnectAddress(address, why);
  if (!connection) return nullptr;
  auto impl = std::make_unique<Impl>();
  impl->bus = std::move(connection);
  impl->applicationName = applicationName;
  impl->providers = providers;
  impl->uniqueName = impl->bus->UniqueName();
  Impl* raw = impl.get();
  impl->object = std::make_unique<NodeObject>(*raw);
  (void)impl->bus->ServeSubtree(kAccessiblePrefix, [raw](const std::string& path) -> bus::BusObject* {
    return raw->object->At(path) ? raw->object.get() : nullptr;
  });
  (void)impl->bus->Serve(kCachePath, &impl->cache);
  impl->told = impl->Tree();
  impl->Embed();
  impl->pump = std::make_unique<bus::BusPump>(*impl->bus);
  win::user::SetWindowWatcher([raw] { raw->Look(); });
  win::user::SetKeyWatcher([raw](const win::user::KeyNote& key) { return raw->TellKey(key); });
  return std::unique_ptr<AccessService>(new AccessService(std::move(impl)));
}

AccessService::AccessService(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

AccessService::~AccessService() {
  win::user::SetWindowWatcher({});
  win::user::SetKeyWatcher({});
  const bus::Value self{
      bus::Struct{{bus::Value{impl_->uniqueName}, bus::Value{bus::ObjectPath{ObjectPathOf("root")}}}}};
  impl_->bus->CallAsync(kRegistryName, ObjectPathOf("root"), kSocketInterface, "Unembed", {self}, nullptr);
  // The pump stops first: nothing may reach the objects while they go.
  impl_->pump.reset();
  impl_->bus->Process();
}

void AccessService::Look() { impl_->Look(); }

void AccessService::Announce(const std::string& text) {
  Impl& impl = *impl_;
  // Hidden first, so that the notice becomes showing again with the new text.
  if (impl.announcement.showing) {
    impl.announcement.showing = false;
    impl.Flush();
  }
  impl.announcement = {text, true};
  impl.Flush();
  Event event;
  event.id = impl.told.Find("announce") != nullptr ? "announce" : "root";
  event.interface = kObjectEvents;
  event.member = "Announcement";
  event.detail1 = 1;  // polite: after what is being said
  event.data = bus::Value{Utf8FromBytes(text)};
  impl.Send(event);
  impl.pump->ProcessNow();
}

}  // namespace a11y
