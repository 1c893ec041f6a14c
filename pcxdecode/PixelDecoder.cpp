#include "pcxdecode/PixelDecoder.h"

#include "pcxdecode/ByteVectors.h"
#include "pcxdecode/PcxLayout.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace pictload {

namespace {

constexpr std::uint8_t kRunFlag = 0xC0;
constexpr unsigned kRunLengthMask = 0x3F;

class PixelDecoder {
public:
    PixelDecoder(DecoderState& state, int descriptor) noexcept : state_(state), descriptor_(descriptor) {}
    ~PixelDecoder() {
        if (pixels_ != nullptr) GlobalUnlock(state_.block);
    }
    PixelDecoder(const PixelDecoder&) = delete;
    PixelDecoder& operator=(const PixelDecoder&) = delete;

    void Run() noexcept;

private:
    [[nodiscard]] bool Refill() noexcept;
    [[nodiscard]] bool NextByte(std::uint8_t& byte) noexcept;
    [[nodiscard]] bool DecodeHeldCodes() noexcept;
    [[nodiscard]] bool WriteRun(unsigned count, std::uint8_t value) noexcept;
    [[nodiscard]] bool WriteAcrossRows(unsigned count, std::uint8_t value) noexcept;
    [[nodiscard]] bool CompleteRow() noexcept;
    void StoreRow(std::uint16_t row) noexcept;

    DecoderState& state_;
    const int descriptor_;
    // The block stays locked from the first row stored in it to the end of
    // the decoding, rather than once for each row, which costs a trip through
    // the block table per row. Nobody else can see the block meanwhile.
    std::uint8_t* pixels_ = nullptr;
};

// Decodes codes one at a time, refilling the read buffer when it runs dry,
// and hands over to the vector path whenever a whole window of bytes is held.
// Every code brings its whole run to the row buffer before the next is read,
// and the count of rows is tested after each code.
void PixelDecoder::Run() noexcept {
    for (;;) {
        if (static_cast<unsigned>(state_.held - state_.position) >= kWindowBytes) {
            if (!DecodeHeldCodes()) return;
            continue;
        }
        std::uint8_t code = 0;
        if (!NextByte(code)) return;
        unsigned count = 1;
        std::uint8_t value = code;
        if (code >= kRunFlag) {
            count = code & kRunLengthMask;
            if (!NextByte(value)) return;
        }
        if (!WriteRun(count, value)) return;
    }
}

// A read that brings no byte, at the end of the file or on an error, ends the
// decoding: the buffer is then empty, so no stale byte can be taken again.
bool PixelDecoder::Refill() noexcept {
    ssize_t got = 0;
    do {
        got = ::read(descriptor_, state_.read, kReadBufferBytes);
    } while (got < 0 && errno == EINTR);
    state_.held = static_cast<std::uint16_t>(got > 0 ? got : 0);
    state_.position = 0;
    return state_.held != 0;
}

bool PixelDecoder::NextByte(std::uint8_t& byte) noexcept {
    if (state_.position == state_.held && !Refill()) return false;
    byte = state_.read[state_.position++];
    return true;
}

// The hot loop. It runs while at least a window of bytes is held, so that a
// code and its value byte, or a window of literal bytes, can be taken without
// a bounds check. A run that ends inside the row is one vector fill; literal
// bytes are copied a window at a time, as many as precede the next run code.
// Returns false once the last row is complete.
bool PixelDecoder::DecodeHeldCodes() noexcept {
    const std::uint8_t* const in = state_.read;
    std::uint8_t* const row = state_.row;
    const unsigned width = state_.width;
    const unsigned lastStart = state_.held - kWindowBytes;
    unsigned position = state_.position;
    unsigned column = state_.column;
    bool more = true;
    while (position <= lastStart) {
        const std::uint8_t code = in[position];
        if (code >= kRunFlag) {
            const unsigned count = code & kRunLengthMask;
            const std::uint8_t value = in[position + 1];
            position += 2;
            if (column + count < width) {
                FillRun(row + column, value, count);
                column += count;
                continue;
            }
            state_.column = static_cast<std::uint16_t>(column);
            more = WriteAcrossRows(count, value);
            column = state_.column;
            if (!more) break;
            continue;
        }
        const unsigned literals = LiteralCount(in + position);
        const unsigned room = width - column;
        CopyWindow(row + column, in + position);
        if (literals < room) {
            position += literals;
            column += literals;
            continue;
        }
        position += room;
        column = 0;
        state_.column = 0;
        more = CompleteRow();
        if (!more) break;
    }
    state_.position = static_cast<std::uint16_t>(position);
    state_.column = static_cast<std::uint16_t>(column);
    return more;
}

bool PixelDecoder::WriteRun(unsigned count, std::uint8_t value) noexcept {
    if (state_.column + count < state_.width) {
        std::memset(state_.row + state_.column, value, count);
        state_.column = static_cast<std::uint16_t>(state_.column + count);
        return true;
    }
    return WriteAcrossRows(count, value);
}

// A run that reaches the end of the row completes it and goes on at the start
// of the next. Once the last row is complete the rest of the run is dropped:
// it could only ever have reached the row buffer, never the block.
bool PixelDecoder::WriteAcrossRows(unsigned count, std::uint8_t value) noexcept {
    unsigned left = count;
    for (;;) {
        const unsigned room = state_.width - state_.column;
        if (left < room) {
            std::memset(state_.row + state_.column, value, left);
            state_.column = static_cast<std::uint16_t>(state_.column + left);
            return true;
        }
        std::memset(state_.row + state_.column, value, room);
        left -= room;
        state_.column = 0;
        if (!CompleteRow()) return false;
    }
}

bool PixelDecoder::CompleteRow() noexcept {
    StoreRow(state_.rowsDone);
    state_.rowsDone = static_cast<std::uint16_t>(state_.rowsDone + 1);
    return state_.rowsDone != state_.height;
}

void PixelDecoder::StoreRow(std::uint16_t row) noexcept {
    if (state_.block == nullptr) {
        state_.block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, BlockBytes(state_.width, state_.height));
        if (state_.block == nullptr) return;
    }
    if (pixels_ == nullptr) {
        pixels_ = static_cast<std::uint8_t*>(GlobalLock(state_.block));
        if (pixels_ == nullptr) return;
    }
    // Blocks are flat memory here, so a plain copy crosses 64 KB boundaries.
    std::memcpy(pixels_ + RowOffset(state_.width, state_.height, row), state_.row, state_.width);
}

}  // namespace

void DecodePixels(DecoderState& state, int descriptor) noexcept {
    PixelDecoder decoder(state, descriptor);
    decoder.Run();
}

}  // namespace pictload
