/*
 * Reads records by two roads that share one reading place. The fast road steps through a peeked
 * window of the file's buffer while the file's own position stays behind; the slow road reads
 * field by field from that position. Whatever the fast road cannot parse goes to the slow one,
 * which alone decides whether a record is damaged. Once damage is set, both roads stop.
 */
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
  // With no window, the file already stands at the reading place.
  if (window_.empty()) return;
  (void)file_.Seek(windowStart_ + windowPos_);
  window_ = {};
  windowPos_ = 0;
}

bool LibraryReader::Next(DiscRecord& record) noexcept {
  // Without this, records already passed in the window would be read again.
  SyncPosition();
  if (damage_ || file_.AtEnd()) return false;
  const std::uint64_t offset = file_.Position();
  const ReadOutcome outcome = ReadRecord(file_, version_, record);
  if (!outcome.Ok()) {
    // After two good records the damaged one is number 3.
    damage_ = LibraryDamage{recordsRead_ + 1, offset, outcome};
    return false;
  }
  lastOffset_ = offset;
  ++recordsRead_;
  return true;
}

void LibraryReader::FillWindow() noexcept {
  if (!window_.empty() && window_.size() - windowPos_ >= maxRecordBytes) return;
  // The window already reaches the end of the file, so peeking again could add nothing.
  if (!window_.empty() && windowStart_ + window_.size() >= file_.Size()) return;
  SyncPosition();
  windowStart_ = file_.Position();
  window_ = file_.Peek(maxRecordBytes);
}

bool LibraryReader::NextBytes(std::optional<RecordBytes>& bytes, DiscRecord& record) noexcept {
  bytes.reset();
  if (damage_) return false;
  FillWindow();
  const std::uint64_t offset = windowStart_ + windowPos_;
  if (offset >= file_.Size()) return false;
  const std::optional<RecordBytes> found = FindRecordBytes(window_.subspan(windowPos_), version_ != 1);
  // Next drops the window, so the following call peeks afresh behind this record.
  if (!found) return Next(record);
  windowPos_ += found->size;
  lastOffset_ = offset;
  ++recordsRead_;
  bytes = found;
  return true;
}

bool LibraryReader::NextOf(const DiscRecord& disc, DiscRecord& record) noexcept {
  const bool hasOrder = version_ != 1;
  while (!damage_) {
    FillWindow();
    const std::uint64_t end = file_.Size();
    // The records that lie whole in the window, one after another, while it
    // holds the largest record or reaches the end of the file.
    bool progressed = false;
    // A shorter remainder may cut a record in two, unless the file ends there.
    while (windowStart_ + windowPos_ < end &&
           (window_.size() - windowPos_ >= maxRecordBytes || windowStart_ + window_.size() >= end)) {
      const std::optional<RecordBytes> found = FindRecordBytes(window_.subspan(windowPos_), hasOrder);
      if (!found) break;
      lastOffset_ = windowStart_ + windowPos_;
      windowPos_ += found->size;
      ++recordsRead_;
      progressed = true;
      if (SameDisc(*found, disc)) {
        DecodeRecord(*found, record);
        return true;
      }
    }
    if (windowStart_ + windowPos_ >= end) return false;
    // After progress the loop first refills the window and retries; a second failure at the same
    // place comes here.
    if (!progressed) {
      // No record reads from the bytes there (or the system gave too few of
      // them): the field-by-field reader reads the next one or says why not.
      if (!Next(record)) return false;
      if (SameDisc(record, disc)) return true;
    }
  }
  return false;
}
