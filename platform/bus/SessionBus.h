#pragma once
// The session bus of the desktop, through sd-bus (libsystemd). This and its
// .cpp are the only files that know the library; no sd-bus type leaves them.
//
// Threads: every call below is made on the program's thread. The bus is
// served through its file descriptor: a watcher thread (BusPump) waits on it
// and hands the work to the program's loop, which calls Process(); the watcher
// touches nothing of the connection.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/bus/BusObject.h"
#include "platform/bus/BusValue.h"

namespace bus {

// What the watcher waits for before the loop should call Process() again.
struct PollRequest {
  int fd = -1;                            // -1: nothing to watch (the bus has gone)
  short events = 0;                       // poll(2) events
  std::optional<std::int64_t> timeoutMs;  // none: no timeout
};

class SessionBus {
 public:
  // Connects to the session bus of the desktop; nullptr when there is none
  // (no address set and none to be found), with the reason in *why.
  [[nodiscard]] static std::unique_ptr<SessionBus> Connect(std::string* why = nullptr);
  ~SessionBus();
  SessionBus(const SessionBus&) = delete;
  SessionBus& operator=(const SessionBus&) = delete;

  // Asks for the well-known name `name`; when another connection holds it,
  // for `name` + ".instance" + the process id. The name got, or empty.
  [[nodiscard]] std::string Claim(const std::string& name);

  // Serves `object` at `path` until the bus is destroyed. The object must
  // outlive the bus.
  bool Serve(const std::string& path, BusObject* object);

  // org.freedesktop.DBus.Properties.PropertiesChanged for `interface`.
  void EmitPropertiesChanged(const std::string& path, const std::string& interface, const Dict& changed);
  // Any signal with these arguments.
  void EmitSignal(const std::string& path, const std::string& interface, const std::string& member,
                  const std::vector<Value>& args);
  // Calls a method of another service without waiting; `done` gets the first
  // out value of the answer (nullopt for an error or no answer).
  void CallAsync(const std::string& destination, const std::string& path, const std::string& interface,
                 const std::string& member, const std::vector<Value>& args,
                 std::function<void(std::optional<Value>)> done);

  // Calls a method of another service and waits at most `timeoutMs` for its
  // answer: its out values, or the error (a service that does not run is
  // not started, and answers org.freedesktop.DBus.Error.ServiceUnknown).
  [[nodiscard]] Reply Call(const std::string& destination, const std::string& path, const std::string& interface,
                           const std::string& member, const std::vector<Value>& args, std::int64_t timeoutMs);

  // Handles everything the connection has pending (incoming calls, answers,
  // what is left to write). Then the request for the next wait.
  void Process();
  [[nodiscard]] PollRequest NextPoll();

 private:
  struct Handles;
  explicit SessionBus(std::unique_ptr<Handles> handles);
  std::unique_ptr<Handles> handles_;
};

// How many method calls the program's served objects have answered so far, in
// this process (any thread may read it).
[[nodiscard]] std::uint64_t CallsServed() noexcept;

}  // namespace bus
