// The exports of libpictload.so.

#include "pcxdecode/pictload.h"

#include "pcxdecode/DecoderState.h"
#include "pcxdecode/PictureFile.h"

#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t kNameCharacters = 79;

// The path is the first 79 characters of the length-prefixed name.
void CopyFileName(const std::uint8_t* fileName, char (&path)[kNameCharacters + 1]) noexcept {
    const std::size_t length = fileName[0] < kNameCharacters ? fileName[0] : kNameCharacters;
    std::memcpy(path, fileName + 1, length);
    path[length] = '\0';
}

// Opens the picture for reading only, so that pictures on a read-only medium
// load. Only a regular file counts as opened: the open does not wait on a
// pipe or device, and a directory is refused like a missing file.
[[nodiscard]] int OpenPicture(const char* path) noexcept {
    const int descriptor = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (descriptor < 0) return -1;
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

}  // namespace

extern "C" {

int16_t RETURNPCX(const uint8_t* fileName, uint8_t* rgbPalette, HGLOBAL* pixelBlock, uint16_t* width,
                  uint16_t* height) {
    pictload::DecoderState& state = pictload::State();
    char path[kNameCharacters + 1];
    CopyFileName(fileName, path);
    state.block = nullptr;
    int16_t result = 1;
    const int descriptor = OpenPicture(path);
    if (descriptor >= 0) {
        pictload::DecodeFile(state, descriptor);
        ::close(descriptor);
        result = 0;
    }
    std::memcpy(rgbPalette, state.palette, pictload::kPaletteBytes);
    *pixelBlock = state.block;
    *width = state.width;
    *height = state.height;
    return result;
}

int16_t WEP(int16_t) { return 1; }

}  // extern "C"
