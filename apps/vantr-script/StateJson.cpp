/*
 * Writes a StateSnapshot as one line of JSON. StateJson builds the whole tree from small
 * functions, one for each kind of part, and the generic helpers Array, OrNull and Section apply
 * them to lists and optional values. Program text is converted from Windows-1252 to UTF-8 and MSF
 * values become M:SS.FF on the way in. The finished text then goes through WithLongEscapes, which
 * has to come last because it works on the escapes that the library has written.
 */
#include <cmath>
#include <nlohmann/json.hpp>

#include "apps/vantr-script/StateSnapshot.h"
#include "platform/base/Cp1252.h"
#include "platform/base/TimeText.h"

namespace script {

namespace {

// Members stay in the order they are added: the line's layout is a contract.
using Json = nlohmann::ordered_json;

// An MSF value as "M:SS.FF".
std::string MsfText(std::uint32_t msf) { return base::TimeText(base::DiscTime::FromMsf(msf)); }

// JSON text has to be UTF-8, so the program's Windows-1252 strings come through here before they
// enter the tree.
Json Text(const std::string& cp1252) { return base::Utf8FromCp1252(cp1252, base::Cp1252Mode::Strict); }

// A real number; a whole one is written without a fraction ("time":0, not
// 0.0), and one that is not finite as null.
Json Real(double value) {
  // From this size on a double no longer holds every whole number exactly, so larger values stay
  // real numbers.
  constexpr double wholeLimit = 9007199254740992.0;  // 2^53
  // JSON has no form for NaN or infinity. This test also keeps them from the integer cast below,
  // which is undefined for them.
  if (!std::isfinite(value)) return nullptr;
  // 2.0 becomes 2 and 1.5 stays 1.5.
  if (value == std::trunc(value) && std::fabs(value) < wholeLimit) return static_cast<std::int64_t>(value);
  return value;
}

template <typename Value>
Json OrNull(const std::optional<Value>& value) {
  return value ? Json(*value) : Json(nullptr);
}

// Applies `make` to each value in order. Starting from Json::array() makes an empty vector come
// out as [], where a default Json would give null.
template <typename Value, typename Make>
Json Array(const std::vector<Value>& values, Make make) {
  Json array = Json::array();
  for (const Value& value : values) array.push_back(make(value));
  return array;
}

Json MsfArray(const std::vector<std::uint32_t>& values) {
  return Array(values, [](std::uint32_t msf) { return Json(MsfText(msf)); });
}

Json TextArray(const std::vector<std::string>& values) { return Array(values, Text); }

// The library turns a braced list into an object when each element is a pair that begins with a
// string. An element of another shape would make the whole list an array.
Json Window(const WindowState& w) {
  return {{"role", Text(w.role)},
          {"caption", Text(w.caption)},
          {"x", w.x},
          {"y", w.y},
          {"width", w.width},
          {"height", w.height},
          {"visible", w.visible},
          {"topmost", w.topmost},
          {"minimised", w.minimised}};
}

Json Box(const MessageBoxState& box) {
  return {{"text", Text(box.text)}, {"caption", Text(box.caption)}, {"style", box.style}};
}

// Fields that a request did not set are left out, unlike the other parts, which write null. The
// ifs also fix the order of the fields.
Json Request(const win::mci::LoggedRequest& r) {
  Json request = {{"command", Text(r.command)}, {"flags", r.flags}};
  if (r.deviceType) request["deviceType"] = Text(*r.deviceType);
  if (r.timeFormat) request["timeFormat"] = *r.timeFormat;
  if (r.item) request["item"] = *r.item;
  if (r.track) request["track"] = *r.track;
  if (r.from) request["from"] = *r.from;
  if (r.to) request["to"] = *r.to;
  return request;
}

Json Status(const StatusState& s) {
  return {{"curTrack", s.curTrack},
          {"curMin", s.curMin},
          {"curSec", s.curSec},
          {"deviceMode", s.deviceMode},
          {"isPlaying", s.isPlaying},
          {"mediaPresent", s.mediaPresent},
          {"displayTitle", Text(s.displayTitle)},
          {"discTitleShown", s.discTitleShown}};
}

Json Player(const PlayerState& p) {
  return {{"trackMode", p.trackMode},         {"timeMode", p.timeMode},           {"programIndex", p.programIndex},
          {"pendingTrack", p.pendingTrack},   {"autoPlay", p.autoPlay},           {"onTop", p.onTop},
          {"gamma", Real(p.gamma)},           {"textColour", p.textColour},       {"timerAllocated", p.timerAllocated},
          {"titleAlive", p.titleAlive},       {"setupOpen", p.setupOpen},         {"dragging", p.dragging},
          {"buttonPressed", p.buttonPressed}, {"pressedButton", p.pressedButton}, {"timeText", Text(p.timeText)}};
}

Json Disc(const DiscTableState& d) {
  return {{"trackCount", d.trackCount},
          {"discLength", MsfText(d.discLength)},
          {"trackLengths", MsfArray(d.trackLengths)},
          {"trackStarts", MsfArray(d.trackStarts)},
          {"playOrder", d.playOrder},
          {"musicbrainz", OrNull(d.musicbrainz)},
          {"cddb", OrNull(d.cddb)},
          {"namesSource", OrNull(d.namesSource)}};
}

Json Record(const RecordState& r) {
  return {{"title", Text(r.title)},
          {"trackCount", r.trackCount},
          {"discLength", MsfText(r.discLength)},
          {"trackLengths", MsfArray(r.trackLengths)},
          {"trackNames", TextArray(r.trackNames)},
          {"playOrder", r.playOrder}};
}

Json Control(const ControlState& c) {
  return {{"id", c.id},
          {"class", Text(c.className)},
          {"text", Text(c.text)},
          {"enabled", c.enabled},
          {"checked", OrNull(c.checked)},
          {"items", c.items ? TextArray(*c.items) : Json(nullptr)},
          {"selected", OrNull(c.selected)}};
}

Json Dialog(const DialogState& d) {
  return {{"template", d.templateName ? Text(*d.templateName) : Json(nullptr)},
          {"focus", OrNull(d.focus)},
          {"controls", Array(d.controls, Control)}};
}

// Gives null for a part that was not gathered, so its key is present in every line.
template <typename Value, typename Make>
Json Section(const std::optional<Value>& part, Make make) {
  return part ? make(*part) : Json(nullptr);
}

// The line has always escaped every control character as \u00XX; the
// library writes five of them in their short forms (\b \t \n \f \r), which
// are turned back here so that the line stays byte for byte what it was.
std::string WithLongEscapes(const std::string& json) {
  std::string out;
  out.reserve(json.size());
  for (std::size_t i = 0; i < json.size(); ++i) {
    const char c = json[i];
    // A backslash at the very end has no partner and is copied as it is, which keeps the read of
    // the next character within the string.
    if (c != '\\' || i + 1 == json.size()) {
      out.push_back(c);
      continue;
    }
    // The backslash and its partner are consumed together. An escaped backslash before an n,
    // written \\n, is thus copied as a pair and the n follows as plain text, not as a line break.
    const char next = json[++i];
    static constexpr std::string_view shortForms = "btnfr";
    static constexpr const char* longForms[] = {"\\u0008", "\\u0009", "\\u000a", "\\u000c", "\\u000d"};
    const std::size_t form = shortForms.find(next);
    if (form != std::string_view::npos) {
      out += longForms[form];
    } else {
      out.push_back(c);
      out.push_back(next);
    }
  }
  return out;
}

}  // namespace

std::string StateJson(const StateSnapshot& state) {
  // The order of these entries is the order in the line, so moving one changes the output.
  const Json json = {{"running", state.running},
                     {"exitCode", OrNull(state.exitCode)},
                     {"time", Real(state.timeSeconds)},
                     {"windows", Array(state.windows, Window)},
                     {"messageBoxes", Array(state.messageBoxes, Box)},
                     {"beeps", state.beeps},
                     {"requests", Array(state.requests, Request)},
                     {"status", Section(state.status, Status)},
                     {"player", Section(state.player, Player)},
                     {"disc", Section(state.disc, Disc)},
                     {"record", Section(state.record, Record)},
                     {"dialog", Section(state.dialog, Dialog)}};
  // An indent of -1 keeps everything on one line, and `false` leaves characters beyond ASCII as
  // UTF-8. With `replace`, bytes that are not valid UTF-8 become U+FFFD instead of making dump
  // throw; this covers strings that do not pass through Text, such as the disc ids.
  return WithLongEscapes(json.dump(-1, ' ', false, Json::error_handler_t::replace));
}

}  // namespace script
