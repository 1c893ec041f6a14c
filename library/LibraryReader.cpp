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

void LibraryReader::SyncPosition() noexcept {
  if (window_.empty()) return;
  (void)file_.Seek(windowStart_ + windowPos_);
  window_ = {};
  windowPos_ = 0;
}

bool LibraryReader::Next(DiscRecord& record) noexcept {
  SyncPosition();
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

bool LibraryReader::NextBytes(std::optional<RecordBytes>& bytes, DiscRecord& record) noexcept {
  bytes.reset();
  if (damage_) return false;
  std::uint64_t offset = windowStart_ + windowPos_;
  if (window_.empty() || window_.size() - windowPos_ < maxRecordBytes) {
    // Too few bytes left in the window for the largest record: take a fresh
    // window at the position, unless the window already reaches the end.
    if (window_.empty() || windowStart_ + window_.size() < file_.Size()) {
      SyncPosition();
      offset = file_.Position();
      window_ = file_.Peek(maxRecordBytes);
      windowStart_ = offset;
    }
  }
  if (offset >= file_.Size()) return false;
  const std::optional<RecordBytes> found = FindRecordBytes(window_.subspan(windowPos_), version_ != 1);
  if (!found) return Next(record);
  windowPos_ += found->size;
  lastOffset_ = offset;
  ++recordsRead_;
  bytes = found;
  return true;
}
