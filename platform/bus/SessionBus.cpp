#include "platform/bus/SessionBus.h"

#include <poll.h>
#include <systemd/sd-bus.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <list>

#include "platform/dynload/SharedLibrary.h"

namespace bus {

namespace {

constexpr const char* kPropertiesInterface = "org.freedesktop.DBus.Properties";
constexpr const char* kIntrospectableInterface = "org.freedesktop.DBus.Introspectable";

std::atomic<std::uint64_t> callsServed{0};

// libsystemd is loaded when the bus is first connected to, not by every run
// of the program. One line a function; a new call adds its line here.
struct SdBus : dynload::FunctionTable {
  using FunctionTable::FunctionTable;
  DYNLOAD_FUNCTION(sd_bus_add_object);
  DYNLOAD_FUNCTION(sd_bus_call);
  DYNLOAD_FUNCTION(sd_bus_call_async);
  DYNLOAD_FUNCTION(sd_bus_error_free);
  DYNLOAD_FUNCTION(sd_bus_flush);
  DYNLOAD_FUNCTION(sd_bus_flush_close_unref);
  DYNLOAD_FUNCTION(sd_bus_get_events);
  DYNLOAD_FUNCTION(sd_bus_get_fd);
  DYNLOAD_FUNCTION(sd_bus_get_timeout);
  DYNLOAD_FUNCTION(sd_bus_is_open);
  DYNLOAD_FUNCTION(sd_bus_message_append_basic);
  DYNLOAD_FUNCTION(sd_bus_message_close_container);
  DYNLOAD_FUNCTION(sd_bus_message_enter_container);
  DYNLOAD_FUNCTION(sd_bus_message_exit_container);
  DYNLOAD_FUNCTION(sd_bus_message_get_interface);
  DYNLOAD_FUNCTION(sd_bus_message_get_member);
  DYNLOAD_FUNCTION(sd_bus_message_is_method_call);
  DYNLOAD_FUNCTION(sd_bus_message_is_method_error);
  DYNLOAD_FUNCTION(sd_bus_message_new_method_call);
  DYNLOAD_FUNCTION(sd_bus_message_new_method_return);
  DYNLOAD_FUNCTION(sd_bus_message_new_signal);
  DYNLOAD_FUNCTION(sd_bus_message_open_container);
  DYNLOAD_FUNCTION(sd_bus_message_peek_type);
  DYNLOAD_FUNCTION(sd_bus_message_read_basic);
  DYNLOAD_FUNCTION(sd_bus_message_skip);
  DYNLOAD_FUNCTION(sd_bus_message_set_auto_start);
  DYNLOAD_FUNCTION(sd_bus_message_unref);
  DYNLOAD_FUNCTION(sd_bus_open_user);
  DYNLOAD_FUNCTION(sd_bus_process);
  DYNLOAD_FUNCTION(sd_bus_reply_method_errorf);
  DYNLOAD_FUNCTION(sd_bus_request_name);
  DYNLOAD_FUNCTION(sd_bus_send);
  DYNLOAD_FUNCTION(sd_bus_slot_unref);
};

// nullptr (said once on standard error) when libsystemd is not installed.
const SdBus* TheSdBus() {
  static const SdBus* const table = dynload::LoadFunctions<SdBus>("session bus", {"libsystemd.so.0"});
  return table;
}

// The table, for the code that runs on a connection, which exists only once
// the table was loaded.
const SdBus& Sd() { return *TheSdBus(); }

// ---- writing values ---------------------------------------------------------

int Append(sd_bus_message* message, const Value& value);

struct Appender {
  sd_bus_message* message;
  int operator()(bool v) const {
    const int flag = v ? 1 : 0;
    return Sd().sd_bus_message_append_basic(message, 'b', &flag);
  }
  int operator()(std::int32_t v) const { return Sd().sd_bus_message_append_basic(message, 'i', &v); }
  int operator()(std::uint32_t v) const { return Sd().sd_bus_message_append_basic(message, 'u', &v); }
  int operator()(std::int64_t v) const { return Sd().sd_bus_message_append_basic(message, 'x', &v); }
  int operator()(double v) const { return Sd().sd_bus_message_append_basic(message, 'd', &v); }
  int operator()(const std::string& v) const { return Sd().sd_bus_message_append_basic(message, 's', v.c_str()); }
  int operator()(const ObjectPath& v) const { return Sd().sd_bus_message_append_basic(message, 'o', v.path.c_str()); }
  int operator()(const StringList& list) const {
    int result = Sd().sd_bus_message_open_container(message, 'a', "s");
    for (const std::string& item : list) {
      if (result >= 0) result = Sd().sd_bus_message_append_basic(message, 's', item.c_str());
    }
    return result < 0 ? result : Sd().sd_bus_message_close_container(message);
  }
  int operator()(const Dict& dict) const {
    int result = Sd().sd_bus_message_open_container(message, 'a', "{sv}");
    for (const DictEntry& entry : dict) {
      if (result >= 0) result = Sd().sd_bus_message_open_container(message, 'e', "sv");
      if (result >= 0) result = Sd().sd_bus_message_append_basic(message, 's', entry.key.c_str());
      if (result >= 0) result = Sd().sd_bus_message_open_container(message, 'v', SignatureOf(entry.value).c_str());
      if (result >= 0) result = Append(message, entry.value);
      if (result >= 0) result = Sd().sd_bus_message_close_container(message);
      if (result >= 0) result = Sd().sd_bus_message_close_container(message);
    }
    return result < 0 ? result : Sd().sd_bus_message_close_container(message);
  }
};

int Append(sd_bus_message* message, const Value& value) { return std::visit(Appender{message}, value.data); }

int AppendVariant(sd_bus_message* message, const Value& value) {
  int result = Sd().sd_bus_message_open_container(message, 'v', SignatureOf(value).c_str());
  if (result >= 0) result = Append(message, value);
  return result < 0 ? result : Sd().sd_bus_message_close_container(message);
}

int AppendAll(sd_bus_message* message, const std::vector<Value>& values) {
  for (const Value& value : values) {
    const int result = Append(message, value);
    if (result < 0) return result;
  }
  return 0;
}

// ---- reading values -----------------------------------------------------------

// Reads one basic value (or a variant holding one); other types are skipped
// and give nullopt.
std::optional<Value> ReadOne(sd_bus_message* message) {
  char type = 0;
  const char* contents = nullptr;
  if (Sd().sd_bus_message_peek_type(message, &type, &contents) <= 0) return std::nullopt;
  switch (type) {
    case 'b': {
      int v = 0;
      if (Sd().sd_bus_message_read_basic(message, type, &v) < 0) return std::nullopt;
      return Value{v != 0};
    }
    case 'i': {
      std::int32_t v = 0;
      if (Sd().sd_bus_message_read_basic(message, type, &v) < 0) return std::nullopt;
      return Value{v};
    }
    case 'u': {
      std::uint32_t v = 0;
      if (Sd().sd_bus_message_read_basic(message, type, &v) < 0) return std::nullopt;
      return Value{v};
    }
    case 'x': {
      std::int64_t v = 0;
      if (Sd().sd_bus_message_read_basic(message, type, &v) < 0) return std::nullopt;
      return Value{v};
    }
    case 'd': {
      double v = 0;
      if (Sd().sd_bus_message_read_basic(message, type, &v) < 0) return std::nullopt;
      return Value{v};
    }
    case 's':
    case 'o': {
      const char* v = nullptr;
      if (Sd().sd_bus_message_read_basic(message, type, &v) < 0 || v == nullptr) return std::nullopt;
      if (type == 'o') return Value{ObjectPath{v}};
      return Value{std::string(v)};
    }
    case 'v': {
      if (Sd().sd_bus_message_enter_container(message, 'v', contents) < 0) return std::nullopt;
      std::optional<Value> inner = ReadOne(message);
      if (!inner) (void)Sd().sd_bus_message_skip(message, nullptr);
      (void)Sd().sd_bus_message_exit_container(message);
      return inner;
    }
    default:
      (void)Sd().sd_bus_message_skip(message, nullptr);
      return std::nullopt;
  }
}

// Every argument; one that is not a basic value stands as an empty string,
// so that the positions of the others stay.
std::vector<Value> ReadArgs(sd_bus_message* message) {
  std::vector<Value> args;
  char type = 0;
  const char* contents = nullptr;
  while (Sd().sd_bus_message_peek_type(message, &type, &contents) > 0) {
    std::optional<Value> value = ReadOne(message);
    args.push_back(value ? *value : Value{std::string()});
  }
  return args;
}

int SendReply(sd_bus_message* call, const Reply& reply, bool asVariant) {
  if (!reply.errorName.empty()) {
    return Sd().sd_bus_reply_method_errorf(call, reply.errorName.c_str(), "%s", reply.errorText.c_str());
  }
  sd_bus_message* answer = nullptr;
  int result = Sd().sd_bus_message_new_method_return(call, &answer);
  for (const Value& value : reply.values) {
    if (result >= 0) result = asVariant ? AppendVariant(answer, value) : Append(answer, value);
  }
  if (result >= 0) result = Sd().sd_bus_send(nullptr, answer, nullptr);
  Sd().sd_bus_message_unref(answer);
  return result < 0 ? result : 1;
}

std::string StringArg(const std::vector<Value>& args, std::size_t index) {
  if (index >= args.size()) return {};
  const std::string* text = std::get_if<std::string>(&args[index].data);
  return text != nullptr ? *text : std::string();
}

int AnswerProperties(sd_bus_message* call, BusObject& object, const std::string& member,
                     const std::vector<Value>& args) {
  const std::string interface = StringArg(args, 0);
  if (member == "Get") {
    std::optional<Value> value = object.Get(interface, StringArg(args, 1));
    if (!value) {
      return SendReply(call, ErrorReply("org.freedesktop.DBus.Error.UnknownProperty", "no such property"), false);
    }
    return SendReply(call, Reply{{*value}, {}, {}}, true);
  }
  if (member == "GetAll") return SendReply(call, Reply{{Value{object.GetAll(interface)}}, {}, {}}, false);
  if (member == "Set") {
    if (args.size() < 3)
      return SendReply(call, ErrorReply("org.freedesktop.DBus.Error.InvalidArgs", "Set(ssv)"), false);
    return SendReply(call, object.Set(interface, StringArg(args, 1), args[2]), false);
  }
  return 0;
}

int HandleObjectCall(sd_bus_message* call, void* userdata, sd_bus_error* /*error*/) {
  if (Sd().sd_bus_message_is_method_call(call, nullptr, nullptr) <= 0) return 0;
  auto* object = static_cast<BusObject*>(userdata);
  const char* interface = Sd().sd_bus_message_get_interface(call);
  const char* member = Sd().sd_bus_message_get_member(call);
  if (interface == nullptr || member == nullptr) return 0;
  const std::vector<Value> args = ReadArgs(call);
  int handled = 0;
  if (std::strcmp(interface, kPropertiesInterface) == 0) {
    handled = AnswerProperties(call, *object, member, args);
  } else if (std::strcmp(interface, kIntrospectableInterface) == 0 && std::strcmp(member, "Introspect") == 0) {
    handled = SendReply(call, Reply{{Value{object->Introspection()}}, {}, {}}, false);
  } else if (std::optional<Reply> reply = object->Call(interface, member, args)) {
    handled = SendReply(call, *reply, false);
  }
  if (handled > 0) callsServed.fetch_add(1);
  return handled;
}

struct PendingCall {
  std::function<void(std::optional<Value>)> done;
  sd_bus_slot* slot = nullptr;
};

}  // namespace

struct SessionBus::Handles {
  sd_bus* bus = nullptr;
  std::vector<sd_bus_slot*> objects;
  std::list<PendingCall> calls;
};

std::uint64_t CallsServed() noexcept { return callsServed.load(); }

std::unique_ptr<SessionBus> SessionBus::Connect(std::string* why) {
  if (TheSdBus() == nullptr) {
    if (why != nullptr) *why = "libsystemd cannot be loaded";
    return nullptr;
  }
  sd_bus* bus = nullptr;
  const int result = Sd().sd_bus_open_user(&bus);
  if (result < 0) {
    if (why != nullptr) *why = std::strerror(-result);
    return nullptr;
  }
  auto handles = std::make_unique<Handles>();
  handles->bus = bus;
  return std::unique_ptr<SessionBus>(new SessionBus(std::move(handles)));
}

SessionBus::SessionBus(std::unique_ptr<Handles> handles) : handles_(std::move(handles)) {}

SessionBus::~SessionBus() {
  for (PendingCall& call : handles_->calls) Sd().sd_bus_slot_unref(call.slot);
  for (sd_bus_slot* slot : handles_->objects) Sd().sd_bus_slot_unref(slot);
  Sd().sd_bus_flush_close_unref(handles_->bus);
}

std::string SessionBus::Claim(const std::string& name) {
  if (Sd().sd_bus_request_name(handles_->bus, name.c_str(), 0) >= 0) return name;
  const std::string instance = name + ".instance" + std::to_string(getpid());
  if (Sd().sd_bus_request_name(handles_->bus, instance.c_str(), 0) >= 0) return instance;
  return {};
}

bool SessionBus::Serve(const std::string& path, BusObject* object) {
  sd_bus_slot* slot = nullptr;
  if (Sd().sd_bus_add_object(handles_->bus, &slot, path.c_str(), &HandleObjectCall, object) < 0) return false;
  handles_->objects.push_back(slot);
  return true;
}

void SessionBus::EmitPropertiesChanged(const std::string& path, const std::string& interface, const Dict& changed) {
  EmitSignal(path, kPropertiesInterface, "PropertiesChanged", {Value{interface}, Value{changed}, Value{StringList{}}});
}

void SessionBus::EmitSignal(const std::string& path, const std::string& interface, const std::string& member,
                            const std::vector<Value>& args) {
  sd_bus_message* signal = nullptr;
  int result = Sd().sd_bus_message_new_signal(handles_->bus, &signal, path.c_str(), interface.c_str(), member.c_str());
  if (result >= 0) result = AppendAll(signal, args);
  if (result >= 0) (void)Sd().sd_bus_send(handles_->bus, signal, nullptr);
  Sd().sd_bus_message_unref(signal);
}

void SessionBus::CallAsync(const std::string& destination, const std::string& path, const std::string& interface,
                           const std::string& member, const std::vector<Value>& args,
                           std::function<void(std::optional<Value>)> done) {
  sd_bus_message* call = nullptr;
  int result = Sd().sd_bus_message_new_method_call(handles_->bus, &call, destination.c_str(), path.c_str(),
                                                   interface.c_str(), member.c_str());
  if (result >= 0) result = AppendAll(call, args);
  if (result < 0) {
    Sd().sd_bus_message_unref(call);
    return;
  }
  PendingCall& pending = handles_->calls.emplace_back();
  pending.done = done ? std::move(done) : [](std::optional<Value>) {};
  auto answered = [](sd_bus_message* answer, void* userdata, sd_bus_error* /*error*/) -> int {
    auto* entry = static_cast<PendingCall*>(userdata);
    std::optional<Value> first;
    if (!Sd().sd_bus_message_is_method_error(answer, nullptr)) first = ReadOne(answer);
    if (entry->done) entry->done(first);
    entry->done = nullptr;
    return 0;
  };
  result = Sd().sd_bus_call_async(handles_->bus, &pending.slot, call, answered, &pending, 0);
  Sd().sd_bus_message_unref(call);
  if (result < 0) handles_->calls.pop_back();
}

Reply SessionBus::Call(const std::string& destination, const std::string& path, const std::string& interface,
                       const std::string& member, const std::vector<Value>& args, std::int64_t timeoutMs) {
  sd_bus_message* call = nullptr;
  int result = Sd().sd_bus_message_new_method_call(handles_->bus, &call, destination.c_str(), path.c_str(),
                                                   interface.c_str(), member.c_str());
  // A service that does not run is not started for the call.
  if (result >= 0) result = Sd().sd_bus_message_set_auto_start(call, 0);
  if (result >= 0) result = AppendAll(call, args);
  if (result < 0) {
    Sd().sd_bus_message_unref(call);
    return ErrorReply("org.freedesktop.DBus.Error.InvalidArgs", "the call cannot be made");
  }
  sd_bus_error error = SD_BUS_ERROR_NULL;
  sd_bus_message* answer = nullptr;
  result = Sd().sd_bus_call(handles_->bus, call, static_cast<std::uint64_t>(timeoutMs) * 1000, &error, &answer);
  Sd().sd_bus_message_unref(call);
  Reply reply;
  if (result < 0) {
    reply = ErrorReply(error.name != nullptr ? error.name : "org.freedesktop.DBus.Error.Failed",
                       error.message != nullptr ? error.message : "no answer");
  } else {
    reply.values = ReadArgs(answer);
  }
  Sd().sd_bus_error_free(&error);
  Sd().sd_bus_message_unref(answer);
  return reply;
}

void SessionBus::Process() {
  while (Sd().sd_bus_process(handles_->bus, nullptr) > 0) {
  }
  // Calls answered are forgotten here, not from inside their own callback.
  handles_->calls.remove_if([](PendingCall& call) {
    if (call.done) return false;
    Sd().sd_bus_slot_unref(call.slot);
    return true;
  });
  (void)Sd().sd_bus_flush(handles_->bus);
}

PollRequest SessionBus::NextPoll() {
  PollRequest request;
  // A bus that has gone (the session's bus daemon ended) is not watched any
  // more: its descriptor would be ready for ever.
  if (Sd().sd_bus_is_open(handles_->bus) <= 0) return request;
  request.fd = Sd().sd_bus_get_fd(handles_->bus);
  const int events = Sd().sd_bus_get_events(handles_->bus);
  request.events = static_cast<short>(events > 0 ? events : POLLIN);
  std::uint64_t until = 0;
  if (Sd().sd_bus_get_timeout(handles_->bus, &until) > 0 && until != UINT64_MAX) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const std::uint64_t nowUs =
        static_cast<std::uint64_t>(now.tv_sec) * 1000000U + static_cast<std::uint64_t>(now.tv_nsec) / 1000U;
    request.timeoutMs = until > nowUs ? static_cast<std::int64_t>((until - nowUs + 999) / 1000) : 0;
  }
  return request;
}

}  // namespace bus
