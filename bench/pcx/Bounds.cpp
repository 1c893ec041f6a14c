/*
 * Supplies a file read loop and a memory copy for a caller to run and time repeatedly.
 */
#include "bench/pcx/Bounds.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>
#include <cstring>

namespace pcxbench {

bool TimedFileRead(const std::string& path) noexcept {
    static char buffer[8192];
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return false;
    while (::read(descriptor, buffer, sizeof buffer) > 0) {
    }
    benchmark::DoNotOptimize(buffer);
    ::close(descriptor);
    return true;
}

// Filling both strings writes to their memory here, so the first Copy does not pay for that.
BlockCopy::BlockCopy(std::size_t bytes) : source_(bytes, '\1'), target_(bytes, '\2') {}

void BlockCopy::Copy() noexcept {
    std::memcpy(target_.data(), source_.data(), source_.size());
    benchmark::ClobberMemory();
}

}  // namespace pcxbench
