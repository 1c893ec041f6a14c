#pragma once
// WAV, FLAC and AIFF files (and what else libsndfile reads) through
// libsndfile, loaded when the first such file is opened. This header and its
// .cpp file are the only ones that know libsndfile.

#include <memory>
#include <string>

#include "platform/mci/drivers/image/AudioFile.h"

namespace win::mci::image {

// Opens `path`; nullptr with `why` set when libsndfile is missing, cannot read
// the file, or it is not 44,100 Hz, 16-bit, two channels.
[[nodiscard]] std::unique_ptr<AudioFile> OpenSndfileAudio(const std::string& path, std::string& why);

}  // namespace win::mci::image
