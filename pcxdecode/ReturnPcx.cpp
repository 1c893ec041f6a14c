// The exports of libpictload.so.

#include "pcxdecode/pictload.h"

#include "pcxdecode/DecoderState.h"
#include "pcxdecode/PictureFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstring>

namespace {

constexpr std::size_t kNameCharacters = 255;

// The path is the whole length-prefixed name. A limit of the old 79-character
// paths would make every picture of a program installed in a deep directory
// fail to load.
void CopyFileName(const std::uint8_t* fileName, char (&path)[kNameCharacters + 1]) noexcept {
    const std::size_t length = fileName[0];
    std::memcpy(path, fileName + 1, length);
    path[length] = '\0';
}

struct OpenedPicture {
    int descriptor = -1;
    std::uint64_t size = 0;
};

// Opens the picture for reading only, so that pictures on a read-only medium
// load. Only a regular file counts as opened: the open does not wait on a
// pipe or device, and a directory is refused like a missing file.
[[nodiscard]] OpenedPicture OpenPicture(const char* path) noexcept {
    OpenedPicture picture;
    picture.descriptor = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (picture.descriptor < 0) return picture;
    struct stat status {};
    if (::fstat(picture.descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(picture.descriptor);
        picture.descriptor = -1;
        return picture;
    }
    picture.size = static_cast<std::uint64_t>(status.st_size);
    return picture;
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
    const OpenedPicture picture = OpenPicture(path);
    if (picture.descriptor >= 0) {
        pictload::DecodeFile(state, picture.descriptor, picture.size);
        ::close(picture.descriptor);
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
