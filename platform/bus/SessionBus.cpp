#include "platform/bus/SessionBus.h"

#include <poll.h>
#include <systemd/sd-bus.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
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
  DYNLOAD_FUNCTION(sd_bus_add_fallback);
  DYNLOAD_FUNCTION(sd_bus_add_object);
  DYNLOAD_FUNCTION(sd_bus_call);
  DYNLOAD_FUNCTION(sd_bus_call_async);
  DYNLOAD_FUNCTION(sd_bus_error_free);
  DYNLOAD_FUNCTION(sd_bus_flush);
  DYNLOAD_FUNCTION(sd_bus_flush_close_unref);
  DYNLOAD_FUNCTION(sd_bus_get_events);
  DYNLOAD_FUNCTION(sd_bus_get_fd);
  DYNLOAD_FUNCTION(sd_bus_get_timeout);
  DYNLOAD_FUNCTION(sd_bus_get_unique_name);
  DYNLOAD_FUNCTION(sd_bus_is_open);
  DYNLOAD_FUNCTION(sd_bus_match_signal_async);
  DYNLOAD_FUNCTION(sd_bus_message_append_basic);
  DYNLOAD_FUNCTION(sd_bus_message_close_container);
  DYNLOAD_FUNCTION(sd_bus_message_enter_container);
  DYNLOAD_FUNCTION(sd_bus_message_exit_container);
  DYNLOAD_FUNCTION(sd_bus_message_get_interface);
  DYNLOAD_FUNCTION(sd_bus_message_get_member);
  DYNLOAD_FUNCTION(sd_bus_message_get_path);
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
  DYNLOAD_FUNCTION(sd_bus_new);
  DYNLOAD_FUNCTION(sd_bus_open_user);
  DYNLOAD_FUNCTION(sd_bus_process);
  DYNLOAD_FUNCTION(sd_bus_reply_method_errorf);
  DYNLOAD_FUNCTION(sd_bus_request_name);
  DYNLOAD_FUNCTION(sd_bus_send);
  DYNLOAD_FUNCTION(sd_bus_set_address);
  DYNLOAD_FUNCTION(sd_bus_set_bus_client);
  DYNLOAD_FUNCTION(sd_bus_slot_unref);
  DYNLOAD_FUNCTION(sd_bus_start);
  DYNLOAD_FUNCTION(sd_bus_unref);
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
  int operator()(const Struct& value) const {
    const std::string signature = SignatureOf(Value{value});
    int result = Sd().sd_bus_message_open_container(message, 'r', signature.substr(1, signature.size() - 2).c_str());
    for (const Value& field : value.fields) {
      if (result >= 0) result = Append(message, field);
    }
    return result < 0 ? result : Sd().sd_bus_message_close_container(message);
  }
  int operator()(const Array& value) const {
    const std::string& element = value.elementSignature;
    const bool entries = !element.empty() && element.front() == '{';
    int result = Sd().sd_bus_message_open_container(message, 'a', element.c_str());
    for (const Value& item : value.items) {
      if (result < 0) break;
      const auto* entry = std::get_if<Struct>(&item.data);
      if (entries && entry != nullptr) {
        result = Sd().sd_bus_message_open_container(message, 'e', element.substr(1, element.size() - 2).c_str());
        for (const Value& field : entry->fields) {
          if (result >= 0) result = Append(message, field);
        }
        if (result >= 0) result = Sd().sd_bus_message_close_container(message);
      } else {
        result = Append(message, item);
      }
    }
    return result < 0 ? result : Sd().sd_bus_message_close_container(message);
  }
  int operator()(const Variant& value) const {
    if (value.inner.size() != 1) return -EINVAL;
    int result = Sd().sd_bus_message_open_container(message, 'v', SignatureOf(value.inner.front()).c_str());
    if (result >= 0) result = Append(message, value.inner.front());
    return result < 0 ? result : Sd().sd_bus_message_close_container(message);
  }
  int operator()(std::int16_t v) const { return Sd().sd_bus_message_append_basic(message, 'n', &v); }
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

std::optional<Value> ReadOne(sd_bus_message* message);

// The types ReadOne reads; any other it skips.
bool Known(char type) { return type != 0 && std::strchr("bynqiuxdsogvare", type) != nullptr; }

// The values inside the container just entered, up to its end (read to the
// end in any case, so that the container can be left); nullopt when one of
// them is of a type the program does not know.
std::optional<std::vector<Value>> ReadInside(sd_bus_message* message) {
  std::vector<Value> values;
  bool whole = true;
  char type = 0;
  const char* contents = nullptr;
  while (Sd().sd_bus_message_peek_type(message, &type, &contents) > 0) {
    std::optional<Value> value = ReadOne(message);
    if (!value) {
      whole = false;
      if (Known(type)) break;  // it failed unread: stop rather than loop
      continue;
    }
    values.push_back(std::move(*value));
  }
  if (!whole) return std::nullopt;
  return values;
}

std::optional<Value> ReadContainer(sd_bus_message* message, char type, const char* contents) {
  const std::string inside = contents != nullptr ? contents : "";
  if (Sd().sd_bus_message_enter_container(message, type, contents) < 0) return std::nullopt;
  std::optional<Value> result;
  if (type == 'v') {
    result = ReadOne(message);
  } else if (std::optional<std::vector<Value>> values = ReadInside(message)) {
    if (type == 'r' || type == 'e') {
      result = Value{Struct{std::move(*values)}};
    } else if (inside == "s") {
      StringList list;
      for (Value& item : *values) list.push_back(std::get<std::string>(item.data));
      result = Value{std::move(list)};
    } else if (inside == "{sv}") {
      Dict dict;
      for (Value& item : *values) {
        auto& fields = std::get<Struct>(item.data).fields;
        dict.push_back(DictEntry{std::get<std::string>(fields[0].data), std::move(fields[1])});
      }
      result = Value{std::move(dict)};
    } else {
      result = Value{Array{inside, std::move(*values)}};
    }
  }
  if (Sd().sd_bus_message_exit_container(message) < 0) return std::nullopt;
  return result;
}

template <typename T>
std::optional<Value> ReadBasic(sd_bus_message* message, char type) {
  T v{};
  if (Sd().sd_bus_message_read_basic(message, type, &v) < 0) return std::nullopt;
  return Value{v};
}

// Reads one value of any type the program knows (a variant gives the value
// it holds); a type it does not know is skipped and gives nullopt.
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
    case 'y': {
      std::uint8_t v = 0;
      if (Sd().sd_bus_message_read_basic(message, type, &v) < 0) return std::nullopt;
      return Value{static_cast<std::uint32_t>(v)};
    }
    case 'n':
      return ReadBasic<std::int16_t>(message, type);
    case 'q': {
      std::uint16_t v = 0;
      if (Sd().sd_bus_message_read_basic(message, type, &v) < 0) return std::nullopt;
      return Value{static_cast<std::uint32_t>(v)};
    }
    case 'i':
      return ReadBasic<std::int32_t>(message, type);
    case 'u':
      return ReadBasic<std::uint32_t>(message, type);
    case 'x':
      return ReadBasic<std::int64_t>(message, type);
    case 'd':
      return ReadBasic<double>(message, type);
    case 's':
    case 'o':
    case 'g': {
      const char* v = nullptr;
      if (Sd().sd_bus_message_read_basic(message, type, &v) < 0 || v == nullptr) return std::nullopt;
      if (type == 'o') return Value{ObjectPath{v}};
      return Value{std::string(v)};
    }
    case 'v':
    case 'a':
    case 'r':
    case 'e':
      return ReadContainer(message, type, contents);
    default:
      (void)Sd().sd_bus_message_skip(message, nullptr);
      return std::nullopt;
  }
}

// Every argument; one of a type the program does not know stands as an
// empty string, so that the positions of the others stay.
std::vector<Value> ReadArgs(sd_bus_message* message) {
  std::vector<Value> args;
  char type = 0;
  const char* contents = nullptr;
  while (Sd().sd_bus_message_peek_type(message, &type, &contents) > 0) {
    std::optional<Value> value = ReadOne(message);
    if (!value && Known(type)) break;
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

int AnswerCall(sd_bus_message* call, BusObject* object) {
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

int HandleObjectCall(sd_bus_message* call, void* userdata, sd_bus_error* /*error*/) {
  if (Sd().sd_bus_message_is_method_call(call, nullptr, nullptr) <= 0) return 0;
  return AnswerCall(call, static_cast<BusObject*>(userdata));
}

using Resolver = std::function<BusObject*(const std::string& path)>;

int HandleSubtreeCall(sd_bus_message* call, void* userdata, sd_bus_error* /*error*/) {
  if (Sd().sd_bus_message_is_method_call(call, nullptr, nullptr) <= 0) return 0;
  const char* path = Sd().sd_bus_message_get_path(call);
  BusObject* object = path != nullptr ? (*static_cast<Resolver*>(userdata))(path) : nullptr;
  if (object == nullptr) {
    return SendReply(call, ErrorReply("org.freedesktop.DBus.Error.UnknownObject", "no such object"), false);
  }
  return AnswerCall(call, object);
}

struct Subscription {
  std::function<void(const std::vector<Value>&)> received;
  sd_bus_slot* slot = nullptr;
};

struct PendingCall {
  std::function<void(std::optional<Value>)> done;
  sd_bus_slot* slot = nullptr;
};

}  // namespace

struct SessionBus::Handles {
  sd_bus* bus = nullptr;
  std::vector<sd_bus_slot*> objects;
  std::list<PendingCall> calls;
  std::list<Resolver> resolvers;
  std::list<Subscription> subscriptions;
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

std::unique_ptr<SessionBus> SessionBus::ConnectAddress(const std::string& address, std::string* why) {
  if (TheSdBus() == nullptr) {
    if (why != nullptr) *why = "libsystemd cannot be loaded";
    return nullptr;
  }
  sd_bus* bus = nullptr;
  int result = Sd().sd_bus_new(&bus);
  if (result >= 0) result = Sd().sd_bus_set_address(bus, address.c_str());
  if (result >= 0) result = Sd().sd_bus_set_bus_client(bus, 1);
  if (result >= 0) result = Sd().sd_bus_start(bus);
  if (result < 0) {
    if (why != nullptr) *why = std::strerror(-result);
    Sd().sd_bus_unref(bus);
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
  for (Subscription& subscription : handles_->subscriptions) Sd().sd_bus_slot_unref(subscription.slot);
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

bool SessionBus::ServeSubtree(const std::string& prefix, std::function<BusObject*(const std::string& path)> resolve) {
  Resolver& kept = handles_->resolvers.emplace_back(std::move(resolve));
  sd_bus_slot* slot = nullptr;
  if (Sd().sd_bus_add_fallback(handles_->bus, &slot, prefix.c_str(), &HandleSubtreeCall, &kept) < 0) {
    handles_->resolvers.pop_back();
    return false;
  }
  handles_->objects.push_back(slot);
  return true;
}

std::string SessionBus::UniqueName() {
  const char* name = nullptr;
  if (Sd().sd_bus_get_unique_name(handles_->bus, &name) < 0 || name == nullptr) return {};
  return name;
}

void SessionBus::Subscribe(const std::string& sender, const std::string& path, const std::string& interface,
                           const std::string& member, std::function<void(const std::vector<Value>&)> received) {
  Subscription& subscription = handles_->subscriptions.emplace_back();
  subscription.received = std::move(received);
  auto handler = [](sd_bus_message* signal, void* userdata, sd_bus_error* /*error*/) -> int {
    const std::vector<Value> args = ReadArgs(signal);
    static_cast<Subscription*>(userdata)->received(args);
    return 0;
  };
  auto field = [](const std::string& text) { return text.empty() ? nullptr : text.c_str(); };
  if (Sd().sd_bus_match_signal_async(handles_->bus, &subscription.slot, field(sender), field(path), field(interface),
                                     field(member), handler, nullptr, &subscription) < 0) {
    handles_->subscriptions.pop_back();
  }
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
                           std::function<void(std::optional<Value>)> done, bool startService) {
  sd_bus_message* call = nullptr;
  int result = Sd().sd_bus_message_new_method_call(handles_->bus, &call, destination.c_str(), path.c_str(),
                                                   interface.c_str(), member.c_str());
  if (result >= 0 && !startService) result = Sd().sd_bus_message_set_auto_start(call, 0);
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
