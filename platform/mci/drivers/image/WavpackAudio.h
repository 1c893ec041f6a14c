#pragma once
// WavPack files through libwavpack, loaded when the first such file is
// opened. This header and its .cpp file are the only ones that know libwavpack.

#include <memory>
#include <string>

#include "platform/mci/drivers/image/AudioFile.h"

namespace win::mci::image {

// Opens `path` (with its .wvc correction file beside it, when there is one);
// nullptr with `why` set when libwavpack is missing, cannot read the file, it
// is lossy, or it is not 44,100 Hz, 16-bit, two channels.
[[nodiscard]] std::unique_ptr<AudioFile> OpenWavpackAudio(const std::string& path, std::string& why);

}  // namespace win::mci::image
