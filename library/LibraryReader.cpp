#include "library/LibraryReader.h"

LibraryReader::LibraryReader(win::File file) noexcept : file_(std::move(file)) {
  ReadOutcome outcome;
  version_ = DetectLibraryVersion(file_, outcome);
  if (!outcome.Ok()) damage_ = LibraryDamage{0, 0, outcome};
}

std::optional<LibraryReader> LibraryReader::Open(const std::string& path, int& error) noexcept {
  win::FileOpenResult opened = win::File::Open(path, win::File::Access::ReadOnly);
  error = opened.error;
  if (!opened.file) return std::nullopt;
  return LibraryReader(std::move(*opened.file));
}

bool LibraryReader::Next(DiscRecord& record) noexcept {
  if (damage_ || file_.AtEnd()) return false;
  const std::uint64_t offset = file_.Position();
  const ReadOutcome outcome = ReadRecord(file_, version_, record);
  if (!outcome.Ok()) {
    damage_ = LibraryDamage{recordsRead_ + 1, offset, outcome};
    return false;
  }
  lastOffset_ = offset;
  ++recordsRead_;
  return true;
}
