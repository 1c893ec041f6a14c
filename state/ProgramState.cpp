#include "state/ProgramState.h"

#include "window/SkinGlobals.h"

ProgramState programState;

DiscRecord& currentRecord = programState.currentRecord;

DiscStatus& discStatus = programState.discStatus;
std::int16_t& trackCount = programState.trackCount;
win::DWORD& discLength = programState.discLength;
TrackTable& trackLengths = programState.trackLengths;
TrackTable& trackStarts = programState.trackStarts;
PlayOrder& playOrder = programState.playOrder;
std::uint16_t& deviceId = programState.deviceId;
std::uint8_t& setupOpen = programState.setupOpen;
std::uint8_t& timeMode = programState.timeMode;
std::uint8_t& onTop = programState.onTop;
std::uint8_t& autoPlay = programState.autoPlay;
DiscNamingState& discNaming = programState.discNaming;

namespace skin {
double& gamma = programState.gamma;
win::COLORREF& textColour = programState.textColour;
}  // namespace skin
std::uint8_t& titleAlive = programState.titleAlive;
double& playbackVolume = programState.volume;

void ResetProgramState() { programState = ProgramState{}; }
