#include "platform/kernel/GlobalMemory.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <unordered_map>

namespace {

struct Block {
  std::unique_ptr<std::uint8_t[]> bytes;
  std::uint32_t size = 0;
  std::uint32_t lockCount = 0;
};

// Handles are counters, never addresses, so a stale or forged handle can only
// miss the table; it can never reach memory.
class BlockTable {
 public:
  HGLOBAL Add(Block block) {
    std::lock_guard lock(mutex_);
    if (failCount_ > 0) {
      --failCount_;
      return nullptr;
    }
    std::uintptr_t id = ++lastId_;
    blocks_.emplace(id, std::move(block));
    return reinterpret_cast<HGLOBAL>(id);
  }

  template <typename Function>
  auto With(HGLOBAL handle, Function function) {
    std::lock_guard lock(mutex_);
    auto found = blocks_.find(reinterpret_cast<std::uintptr_t>(handle));
    return function(found == blocks_.end() ? nullptr : &found->second);
  }

  bool Remove(HGLOBAL handle) {
    std::lock_guard lock(mutex_);
    return blocks_.erase(reinterpret_cast<std::uintptr_t>(handle)) == 1;
  }

  void FailNext(std::uint32_t count) {
    std::lock_guard lock(mutex_);
    failCount_ = count;
  }

  std::uint32_t Live() {
    std::lock_guard lock(mutex_);
    return static_cast<std::uint32_t>(blocks_.size());
  }

 private:
  std::mutex mutex_;
  std::unordered_map<std::uintptr_t, Block> blocks_;
  std::uintptr_t lastId_ = 0;
  std::uint32_t failCount_ = 0;
};

BlockTable& Table() {
  static BlockTable* table = new BlockTable;  // lives until the process ends
  return *table;
}

}  // namespace

extern "C" {

HGLOBAL GlobalAlloc(uint32_t flags, uint32_t bytes) {
  Block block;
  block.size = bytes;
  // One spare byte keeps a zero-sized block addressable.
  block.bytes.reset(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(bytes) + 1]);
  if (!block.bytes) {
    return nullptr;
  }
  if ((flags & GMEM_ZEROINIT) != 0) {
    std::memset(block.bytes.get(), 0, static_cast<std::size_t>(bytes) + 1);
  }
  return Table().Add(std::move(block));
}

void* GlobalLock(HGLOBAL handle) {
  return Table().With(handle, [](Block* block) -> void* {
    if (block == nullptr) {
      return nullptr;
    }
    ++block->lockCount;
    return block->bytes.get();
  });
}

int32_t GlobalUnlock(HGLOBAL handle) {
  return Table().With(handle, [](Block* block) -> int32_t {
    if (block == nullptr || block->lockCount == 0) {
      return 0;
    }
    --block->lockCount;
    return block->lockCount != 0 ? 1 : 0;
  });
}

HGLOBAL GlobalFree(HGLOBAL handle) { return Table().Remove(handle) ? nullptr : handle; }

uint32_t GlobalSize(HGLOBAL handle) {
  return Table().With(handle, [](Block* block) -> uint32_t { return block == nullptr ? 0 : block->size; });
}

uint32_t GlobalCompact(uint32_t) {
  // Blocks never need to move on this platform; the whole address space is free.
  return 0xFFFFFFFFu;
}

void hmemcpy(void* target, const void* source, long bytes) {
  if (bytes > 0) {
    std::memmove(target, source, static_cast<std::size_t>(bytes));
  }
}

void GlobalFailAllocations(uint32_t count) { Table().FailNext(count); }

uint32_t GlobalLiveBlocks(void) { return Table().Live(); }

}  // extern "C"
