#include "apps/vantr-script/JsonWriter.h"
#include "apps/vantr-script/StateSnapshot.h"
#include "platform/base/TimeText.h"

namespace script {

namespace {

// An MSF value as "M:SS.FF".
std::string MsfText(std::uint32_t msf) { return base::TimeText(base::DiscTime::FromMsf(msf)); }

template <typename Value, typename Write>
void Array(JsonWriter& json, const std::vector<Value>& values, Write write) {
  json.BeginArray();
  for (const Value& value : values) {
    write(value);
  }
  json.EndArray();
}

void MsfArray(JsonWriter& json, const std::vector<std::uint32_t>& values) {
  Array(json, values, [&](std::uint32_t msf) { json.String(MsfText(msf)); });
}

void OrderArray(JsonWriter& json, const std::vector<std::uint8_t>& values) {
  Array(json, values, [&](std::uint8_t track) { json.Number(track); });
}

void WriteWindows(JsonWriter& json, const std::vector<WindowState>& windows) {
  Array(json, windows, [&](const WindowState& w) {
    json.BeginObject();
    json.Key("role").String(w.role).Key("caption").String(w.caption);
    json.Key("x").Number(w.x).Key("y").Number(w.y).Key("width").Number(w.width).Key("height").Number(w.height);
    json.Key("visible").Bool(w.visible).Key("topmost").Bool(w.topmost).Key("minimised").Bool(w.minimised);
    json.EndObject();
  });
}

void WriteBoxes(JsonWriter& json, const std::vector<MessageBoxState>& boxes) {
  Array(json, boxes, [&](const MessageBoxState& box) {
    json.BeginObject();
    json.Key("text").String(box.text).Key("caption").String(box.caption).Key("style").Number(box.style);
    json.EndObject();
  });
}

void WriteRequests(JsonWriter& json, const std::vector<win::mci::LoggedRequest>& requests) {
  Array(json, requests, [&](const win::mci::LoggedRequest& r) {
    json.BeginObject();
    json.Key("command").String(r.command).Key("flags").Number(r.flags);
    if (r.deviceType) json.Key("deviceType").String(*r.deviceType);
    if (r.timeFormat) json.Key("timeFormat").Number(*r.timeFormat);
    if (r.item) json.Key("item").Number(*r.item);
    if (r.track) json.Key("track").Number(*r.track);
    if (r.from) json.Key("from").Number(*r.from);
    if (r.to) json.Key("to").Number(*r.to);
    json.EndObject();
  });
}

void WriteStatus(JsonWriter& json, const StatusState& s) {
  json.BeginObject();
  json.Key("curTrack").Number(s.curTrack).Key("curMin").Number(s.curMin).Key("curSec").Number(s.curSec);
  json.Key("deviceMode").Number(s.deviceMode).Key("isPlaying").Number(s.isPlaying);
  json.Key("mediaPresent").Number(s.mediaPresent).Key("displayTitle").String(s.displayTitle);
  json.Key("discTitleShown").Number(s.discTitleShown);
  json.EndObject();
}

void WritePlayer(JsonWriter& json, const PlayerState& p) {
  json.BeginObject();
  json.Key("trackMode").Number(p.trackMode).Key("timeMode").Number(p.timeMode);
  json.Key("programIndex").Number(p.programIndex).Key("pendingTrack").Number(p.pendingTrack);
  json.Key("autoPlay").Number(p.autoPlay).Key("onTop").Number(p.onTop).Key("gamma").Real(p.gamma);
  json.Key("textColour").Number(p.textColour).Key("timerAllocated").Number(p.timerAllocated);
  json.Key("titleAlive").Number(p.titleAlive).Key("setupOpen").Number(p.setupOpen);
  json.Key("dragging").Number(p.dragging).Key("buttonPressed").Number(p.buttonPressed);
  json.Key("pressedButton").Number(p.pressedButton).Key("timeText").String(p.timeText);
  json.EndObject();
}

void WriteDisc(JsonWriter& json, const DiscTableState& d) {
  json.BeginObject();
  json.Key("trackCount").Number(d.trackCount).Key("discLength").String(MsfText(d.discLength));
  json.Key("trackLengths");
  MsfArray(json, d.trackLengths);
  json.Key("trackStarts");
  MsfArray(json, d.trackStarts);
  json.Key("playOrder");
  OrderArray(json, d.playOrder);
  // ASCII texts: the IDs and the source's name are the same in either charset.
  for (const auto& [key, value] : {std::pair{"musicbrainz", &d.musicbrainz}, std::pair{"cddb", &d.cddb},
                                   std::pair{"namesSource", &d.namesSource}}) {
    json.Key(key);
    if (*value) {
      json.String(**value);
    } else {
      json.Null();
    }
  }
  json.EndObject();
}

void WriteRecord(JsonWriter& json, const RecordState& r) {
  json.BeginObject();
  json.Key("title").String(r.title).Key("trackCount").Number(r.trackCount);
  json.Key("discLength").String(MsfText(r.discLength)).Key("trackLengths");
  MsfArray(json, r.trackLengths);
  json.Key("trackNames");
  Array(json, r.trackNames, [&](const std::string& name) { json.String(name); });
  json.Key("playOrder");
  OrderArray(json, r.playOrder);
  json.EndObject();
}

void WriteControl(JsonWriter& json, const ControlState& c) {
  json.BeginObject();
  json.Key("id").Number(c.id).Key("class").String(c.className).Key("text").String(c.text);
  json.Key("enabled").Bool(c.enabled).Key("checked");
  if (c.checked) {
    json.Bool(*c.checked);
  } else {
    json.Null();
  }
  json.Key("items");
  if (c.items) {
    Array(json, *c.items, [&](const std::string& item) { json.String(item); });
  } else {
    json.Null();
  }
  json.Key("selected").OptionalNumber(c.selected);
  json.EndObject();
}

void WriteDialog(JsonWriter& json, const DialogState& d) {
  json.BeginObject();
  json.Key("template");
  if (d.templateName) {
    json.String(*d.templateName);
  } else {
    json.Null();
  }
  json.Key("focus").OptionalNumber(d.focus).Key("controls");
  Array(json, d.controls, [&](const ControlState& c) { WriteControl(json, c); });
  json.EndObject();
}

template <typename Part, typename Write>
void OptionalPart(JsonWriter& json, const char* key, const std::optional<Part>& part, Write write) {
  json.Key(key);
  if (part) {
    write(json, *part);
  } else {
    json.Null();
  }
}

}  // namespace


std::string StateJson(const StateSnapshot& state) {
  JsonWriter json;
  json.BeginObject();
  json.Key("running").Bool(state.running).Key("exitCode").OptionalNumber(state.exitCode);
  json.Key("time").Real(state.timeSeconds);
  json.Key("windows");
  WriteWindows(json, state.windows);
  json.Key("messageBoxes");
  WriteBoxes(json, state.messageBoxes);
  json.Key("beeps");
  Array(json, state.beeps, [&](std::uint32_t beep) { json.Number(beep); });
  json.Key("requests");
  WriteRequests(json, state.requests);
  OptionalPart(json, "status", state.status, WriteStatus);
  OptionalPart(json, "player", state.player, WritePlayer);
  OptionalPart(json, "disc", state.disc, WriteDisc);
  OptionalPart(json, "record", state.record, WriteRecord);
  OptionalPart(json, "dialog", state.dialog, WriteDialog);
  json.EndObject();
  return json.Text();
}

}  // namespace script
