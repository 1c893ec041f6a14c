#include "pcxdecode/PixelDecoder.h"

#include "pcxdecode/ByteVectors.h"
#include "pcxdecode/ChunkDecoder.h"
#include "pcxdecode/PcxLayout.h"
#include "pcxdecode/VectorStep.h"
#include "pcxdecode/WideChunkDecoder.h"

#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace pictload {

namespace {

constexpr unsigned kRunLengthMask = 0x3F;
constexpr unsigned kNoRow = 0x10000;
// Measured: streaming pays for the 16 MB block of a 2048 x 8192 picture and
// costs for a 4 MB one, which the caches still hold between decodes.
constexpr std::uint32_t kStreamedBlockBytes = 8u << 20;

class PixelDecoder {
public:
    PixelDecoder(DecoderState& state, int descriptor) noexcept
        : state_(state), descriptor_(descriptor), fileOffset_(kPixelDataOffset + state.held) {
        std::memset(state_.read + state_.held, kRunFlag, kReadSpareBytes);
    }
    ~PixelDecoder() {
        if (direct_) RestoreAfterRow();
        if (pixels_ != nullptr) {
            // The rows never completed, the one decoding stopped in among
            // them, read as zero, as in a block that was zeroed when made.
            std::memset(pixels_, 0, static_cast<std::size_t>(state_.height - state_.rowsDone) * state_.width);
            StreamFence();
            GlobalUnlock(state_.block);
        }
    }
    PixelDecoder(const PixelDecoder&) = delete;
    PixelDecoder& operator=(const PixelDecoder&) = delete;

    void Run() noexcept;
    [[nodiscard]] std::uint64_t FileOffset() const noexcept { return fileOffset_; }

private:
    [[nodiscard]] bool Refill() noexcept;
    [[nodiscard]] bool NextByte(std::uint8_t& byte) noexcept;
    template <VectorStep kStep>
    [[nodiscard]] bool DecodeHeldCodes() noexcept;
    [[nodiscard]] bool DecodeHeldCodesInWideChunks() noexcept;
    [[nodiscard]] bool DecodeHeldCodesInChunks() noexcept;
    [[nodiscard]] bool DecodeHeldCodesBytewise() noexcept;
    [[nodiscard]] bool DecodeHeld() noexcept;
    [[nodiscard]] bool WriteRun(unsigned count, std::uint8_t value) noexcept;
    [[nodiscard]] bool WriteAcrossRows(unsigned count, std::uint8_t value) noexcept;
    [[nodiscard]] bool CompleteRow() noexcept;
    void StoreRow(std::uint16_t row) noexcept;
    void PrepareRow(std::uint16_t row) noexcept;
    void RestoreAfterRow() noexcept;

    DecoderState& state_;
    const int descriptor_;
    std::uint64_t fileOffset_;  // where the next read starts
    // The block stays locked from the first row stored in it to the end of
    // the decoding, rather than once for each row, which costs a trip through
    // the block table per row. Nobody else can see the block meanwhile.
    std::uint8_t* pixels_ = nullptr;
    // Where the current row is decoded. Once the block is there, a row is
    // decoded in place when the block holds the spare bytes that the vector
    // stores may write behind it: those belong to rows already complete, so
    // they are saved before the row and put back after it. Otherwise the row
    // goes to the row buffer and is copied when complete.
    std::uint8_t* rowTarget_ = state_.row;
    bool direct_ = false;
    std::uint8_t saved_[kRowSpareBytes] = {};
    const VectorStep step_ = ChosenVectorStep();
    // A block larger than the caches is written a row at a time from the row
    // buffer, past the caches.
    const bool streamRows_ = BlockBytes(state_.width, state_.height) >= kStreamedBlockBytes;
};

// Decodes codes one at a time, refilling the read buffer when it runs dry,
// and hands over to the hot loop whenever a code and its value are held.
// Every code writes its whole run before the next is read, and the count of
// rows is tested after each code.
void PixelDecoder::Run() noexcept {
    for (;;) {
        if (state_.held - state_.position >= 2) {
            if (!DecodeHeld()) return;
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
        got = ::pread(descriptor_, state_.read, kReadBufferBytes, static_cast<off_t>(fileOffset_));
    } while (got < 0 && errno == EINTR);
    if (got > 0) fileOffset_ += static_cast<std::uint64_t>(got);
    state_.held = static_cast<std::uint16_t>(got > 0 ? got : 0);
    state_.position = 0;
    std::memset(state_.read + state_.held, kRunFlag, kReadSpareBytes);
    return state_.held != 0;
}

bool PixelDecoder::NextByte(std::uint8_t& byte) noexcept {
    if (state_.position == state_.held && !Refill()) return false;
    byte = state_.read[state_.position++];
    return true;
}

// The hot loop, for as long as a code and its value byte are held. It decodes
// 64 code bytes at a time where the processor has AVX-512 (DecodeWideChunk),
// else 32 (DecodeDoubleChunk), or 16 (DecodeChunk) where the row's end is near
// or fewer bytes are held. Where a chunk stopped before the code that reaches
// the row's end, or not one code of a chunk fits before it, the rest of the
// row goes one code at a time: a
// run that ends inside the row is one vector fill, and the literal bytes
// before the next run code are copied a window at a time. The run codes
// written behind the bytes held stop every window there. Returns false once
// the last row is complete.
template <VectorStep kStep>
[[gnu::always_inline]] inline bool PixelDecoder::DecodeHeldCodes() noexcept {
    const std::uint8_t* const in = state_.read;
    std::uint8_t* row = rowTarget_;
    const unsigned width = state_.width;
    const unsigned held = state_.held;
    unsigned position = state_.position;
    unsigned column = state_.column;
    // The row whose end a chunk would have passed: its last codes go one at
    // a time, and chunks start again with the next row.
    unsigned bytewiseRow = kNoRow;
    bool more = true;
    while (position + 1 < held) {
        if constexpr (kStep != VectorStep::kNone) {
            if (bytewiseRow != state_.rowsDone && position + 16 <= held) {
                ChunkResult chunk;
                if ((kStep == VectorStep::kWide && position + 64 <= held &&
                     DecodeWideChunk(in + position, row + column, width - column, chunk)) ||
                    (position + 32 <= held && DecodeDoubleChunk(in + position, row + column, width - column, chunk)) ||
                    DecodeChunk(in + position, row + column, width - column, chunk)) {
                    position += chunk.consumed;
                    column += chunk.produced;
                    if (chunk.rowEndNext) bytewiseRow = state_.rowsDone;
                    continue;
                }
                bytewiseRow = state_.rowsDone;
            }
        }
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
            row = rowTarget_;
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
        row = rowTarget_;
        if (!more) break;
    }
    state_.position = static_cast<std::uint16_t>(position);
    state_.column = static_cast<std::uint16_t>(column);
    return more;
}

#if defined(PICTLOAD_HAVE_WIDE_CHUNK_DECODER)
// Flattened: the wide step is too large for the compiler to inline on its
// own, and a call for each chunk costs the photo some 5%.
[[gnu::flatten]] PICTLOAD_WIDE_TARGET bool PixelDecoder::DecodeHeldCodesInWideChunks() noexcept {
    return DecodeHeldCodes<VectorStep::kWide>();
}
#else
bool PixelDecoder::DecodeHeldCodesInWideChunks() noexcept { return DecodeHeldCodes<VectorStep::kNone>(); }
#endif

#if defined(PICTLOAD_HAVE_CHUNK_DECODER)
__attribute__((target("avx2"))) bool PixelDecoder::DecodeHeldCodesInChunks() noexcept {
    return DecodeHeldCodes<VectorStep::kChunks>();
}
#else
bool PixelDecoder::DecodeHeldCodesInChunks() noexcept { return DecodeHeldCodes<VectorStep::kNone>(); }
#endif

bool PixelDecoder::DecodeHeldCodesBytewise() noexcept { return DecodeHeldCodes<VectorStep::kNone>(); }

bool PixelDecoder::DecodeHeld() noexcept {
    switch (step_) {
        case VectorStep::kWide:
            return DecodeHeldCodesInWideChunks();
        case VectorStep::kChunks:
            return DecodeHeldCodesInChunks();
        case VectorStep::kNone:
            break;
    }
    return DecodeHeldCodesBytewise();
}

bool PixelDecoder::WriteRun(unsigned count, std::uint8_t value) noexcept {
    if (state_.column + count < state_.width) {
        FillRun(rowTarget_ + state_.column, value, count);
        state_.column = static_cast<std::uint16_t>(state_.column + count);
        return true;
    }
    return WriteAcrossRows(count, value);
}

// A run that reaches the end of the row completes it and goes on at the start
// of the next. Once the last row is complete the rest of the run is dropped:
// it could only ever have reached the row buffer, never the block. A run is
// at most 63 pixels, so each part is one vector fill; what a fill writes past
// the row's end lands in the spare bytes, which the next row overwrites or
// CompleteRow puts back.
bool PixelDecoder::WriteAcrossRows(unsigned count, std::uint8_t value) noexcept {
    unsigned left = count;
    for (;;) {
        const unsigned room = state_.width - state_.column;
        if (left < room) {
            FillRun(rowTarget_ + state_.column, value, left);
            state_.column = static_cast<std::uint16_t>(state_.column + left);
            return true;
        }
        FillRun(rowTarget_ + state_.column, value, room);
        left -= room;
        state_.column = 0;
        if (!CompleteRow()) return false;
    }
}

bool PixelDecoder::CompleteRow() noexcept {
    if (direct_) {
        RestoreAfterRow();
    } else {
        StoreRow(state_.rowsDone);
    }
    state_.rowsDone = static_cast<std::uint16_t>(state_.rowsDone + 1);
    if (state_.rowsDone == state_.height) {
        direct_ = false;
        rowTarget_ = state_.row;
        return false;
    }
    PrepareRow(state_.rowsDone);
    return true;
}

// The block is made without zeroing it, since every row is written over
// whole: only the rows dropped before it came are zeroed here, and those never
// completed at the end (in the destructor). The block thus reads as the
// zero-initialised block it stands for, with each byte written once rather
// than twice.
void PixelDecoder::StoreRow(std::uint16_t row) noexcept {
    if (pixels_ == nullptr) {
        state_.block = GlobalAlloc(GMEM_MOVEABLE, BlockBytes(state_.width, state_.height));
        if (state_.block == nullptr) return;
        pixels_ = static_cast<std::uint8_t*>(GlobalLock(state_.block));
        if (pixels_ == nullptr) {
            GlobalFree(state_.block);
            state_.block = nullptr;
            return;
        }
        const std::uint32_t droppedStart = RowOffset(state_.width, state_.height, row) + state_.width;
        std::memset(pixels_ + droppedStart, 0, BlockBytes(state_.width, state_.height) - droppedStart);
    }
    // Blocks are flat memory here, so a plain copy crosses 64 KB boundaries.
    if (streamRows_ && step_ == VectorStep::kWide) {
        CopyPastCachesWide(pixels_ + RowOffset(state_.width, state_.height, row), state_.row, state_.width);
    } else if (streamRows_) {
        CopyPastCaches(pixels_ + RowOffset(state_.width, state_.height, row), state_.row, state_.width);
    } else {
        std::memcpy(pixels_ + RowOffset(state_.width, state_.height, row), state_.row, state_.width);
    }
}

void PixelDecoder::PrepareRow(std::uint16_t row) noexcept {
    direct_ = !streamRows_ && pixels_ != nullptr && static_cast<std::uint32_t>(row) * state_.width >= kRowSpareBytes;
    if (!direct_) {
        rowTarget_ = state_.row;
        return;
    }
    rowTarget_ = pixels_ + RowOffset(state_.width, state_.height, row);
    std::memcpy(saved_, rowTarget_ + state_.width, kRowSpareBytes);
}

void PixelDecoder::RestoreAfterRow() noexcept { std::memcpy(rowTarget_ + state_.width, saved_, kRowSpareBytes); }

}  // namespace

std::uint64_t DecodePixels(DecoderState& state, int descriptor) noexcept {
    PixelDecoder decoder(state, descriptor);
    decoder.Run();
    return decoder.FileOffset();
}

}  // namespace pictload
