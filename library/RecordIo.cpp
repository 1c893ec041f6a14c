#include "library/RecordIo.h"

#include <algorithm>
#include <cstring>

#include "platform/base/LittleEndian.h"
#include "platform/kernel/DosError.h"

namespace {

// The fields of one record are read in order from a byte source, and the
// first fault is kept. A source gives `Bytes` (exactly `count` bytes, or false
// with the fault noted) and `Position`; the file and a record in memory are
// the two sources, so that the layout is decoded in one place.
class FieldReader {
 public:
  bool Byte(std::uint8_t& value) noexcept { return Bytes(&value, 1); }
  bool Word32(std::uint32_t& value) noexcept {
    std::uint8_t bytes[4];
    if (!Bytes(bytes, 4)) return false;
    value = base::Load32(bytes);
    return true;
  }
  // Notes a field whose value cannot be held; `offset` is where it began.
  void Damage(RecordFault fault, std::uint64_t offset, std::int64_t value) noexcept {
    outcome_.fault = fault;
    outcome_.offset = offset;
    outcome_.value = value;
    outcome_.error = win::ERROR_DISK_READ;
  }
  [[nodiscard]] const ReadOutcome& Outcome() const noexcept { return outcome_; }

  virtual bool Bytes(void* destination, std::size_t count) noexcept = 0;
  [[nodiscard]] virtual std::uint64_t Position() const noexcept = 0;

 protected:
  FieldReader() = default;
  ~FieldReader() = default;
  void Fail(RecordFault fault, std::uint64_t offset, int error) noexcept {
    outcome_.fault = fault;
    outcome_.offset = offset;
    outcome_.error = error;
  }

 private:
  ReadOutcome outcome_;
};

// The fields at the file's position; the position ends after the last field read.
class FileFields final : public FieldReader {
 public:
  explicit FileFields(win::File& file) noexcept : file_(file) {}
  bool Bytes(void* destination, std::size_t count) noexcept override {
    const std::uint64_t offset = file_.Position();
    const win::Transfer read = file_.Read(destination, count);
    if (read.error == 0) return true;
    Fail(read.error == win::ERROR_DISK_READ ? RecordFault::ShortRead : RecordFault::ReadError, offset, read.error);
    return false;
  }
  [[nodiscard]] std::uint64_t Position() const noexcept override { return file_.Position(); }

 private:
  win::File& file_;
};

// The fields of bytes in memory; running out of them is a short read.
class MemoryFields final : public FieldReader {
 public:
  explicit MemoryFields(std::span<const std::uint8_t> bytes) noexcept : in_(bytes) {}
  bool Bytes(void* destination, std::size_t count) noexcept override {
    if (in_.Bytes(destination, count)) return true;
    Fail(RecordFault::ShortRead, in_.Position(), win::ERROR_DISK_READ);
    return false;
  }
  [[nodiscard]] std::uint64_t Position() const noexcept override { return in_.Position(); }

 private:
  base::ByteReader in_;
};

// The one decoding of a record: `record` is cleared first and holds whatever
// was read before a fault.
ReadOutcome DecodeFields(FieldReader& in, bool hasOrder, DiscRecord& record) noexcept {
  record = DiscRecord{};
  const std::uint64_t countOffset = in.Position();
  std::uint32_t count = 0;
  std::uint8_t length = 0;
  if (!in.Word32(count)) return in.Outcome();
  record.trackCount = static_cast<std::int32_t>(count);
  if (record.trackCount < 0 || record.trackCount > maxTracks) {
    in.Damage(RecordFault::TrackCount, countOffset, record.trackCount);
    record.trackCount = 0;
    return in.Outcome();
  }
  const auto tracks = static_cast<std::size_t>(record.trackCount);
  if (!in.Word32(record.discLength) || !in.Byte(length) || !in.Bytes(record.title.data(), length)) {
    return in.Outcome();
  }
  for (std::size_t k = 0; k < tracks; ++k) {
    if (!in.Word32(record.trackLengths[k])) return in.Outcome();
  }
  if (hasOrder && !in.Bytes(record.playOrder.data(), tracks)) return in.Outcome();
  for (std::size_t k = 0; k < tracks; ++k) {
    const std::uint64_t nameOffset = in.Position();
    if (!in.Byte(length)) return in.Outcome();
    if (length > maxNameLength) {
      in.Damage(RecordFault::NameLength, nameOffset, length);
      return in.Outcome();
    }
    if (!in.Bytes(record.trackNames[k].data(), length)) return in.Outcome();
  }
  return in.Outcome();
}

ReadOutcome ReadRecordOf(win::File& file, bool hasOrder, DiscRecord& record) noexcept {
  FileFields in(file);
  return DecodeFields(in, hasOrder, record);
}

// Appends a length byte and the text before its NUL, at most `capacity` long.
std::size_t PutText(std::uint8_t* out, const char* text, std::size_t capacity) noexcept {
  const std::size_t length = ::strnlen(text, capacity);
  out[0] = static_cast<std::uint8_t>(length);
  std::memcpy(out + 1, text, length);
  return 1 + length;
}

}  // namespace

const char* DescribeFault(RecordFault fault) noexcept {
  switch (fault) {
    case RecordFault::None:
      return "no fault";
    case RecordFault::ShortRead:
      return "the file ends inside it";
    case RecordFault::TrackCount:
      return "track count out of range 0..90";
    case RecordFault::NameLength:
      return "track name longer than 50 characters";
    case RecordFault::UnknownVersion:
      return "unknown version";
    case RecordFault::ReadError:
      return "the file cannot be read";
  }
  return "unknown fault";
}

std::string DescribeOutcome(const ReadOutcome& outcome) {
  const std::string value = std::to_string(outcome.value);
  switch (outcome.fault) {
    case RecordFault::TrackCount:
      return "track count " + value + " out of range 0..90";
    case RecordFault::NameLength:
      return "track name of " + value + " characters, more than 50";
    case RecordFault::UnknownVersion:
      return "unknown version " + value;
    case RecordFault::ReadError:
      return "the file cannot be read (error " + std::to_string(outcome.error) + ")";
    default:
      return DescribeFault(outcome.fault);
  }
}

int DetectLibraryVersion(win::File& file, ReadOutcome& outcome) noexcept {
  FileFields in(file);
  std::uint32_t marker = 0;
  if (!in.Word32(marker)) {
    outcome = in.Outcome();
    return 0;
  }
  if (marker != libraryMarker) {
    if (const int error = file.Seek(0); error != 0) {
      outcome = ReadOutcome{RecordFault::ReadError, 0, 0, error};
      return 0;
    }
    outcome = ReadOutcome{};
    return 1;
  }
  std::uint8_t version = 0;
  if (!in.Byte(version)) {
    outcome = in.Outcome();
    return 0;
  }
  if (version != 1 && version != 2) {
    in.Damage(RecordFault::UnknownVersion, 4, version);
    outcome = in.Outcome();
    return 0;
  }
  outcome = ReadOutcome{};
  return version;
}

ReadOutcome ReadRecordV1(win::File& file, DiscRecord& record) noexcept { return ReadRecordOf(file, false, record); }
ReadOutcome ReadRecordV2(win::File& file, DiscRecord& record) noexcept { return ReadRecordOf(file, true, record); }

ReadOutcome ReadRecord(win::File& file, int version, DiscRecord& record) noexcept {
  return ReadRecordOf(file, version != 1, record);
}

int WriteLibraryHeader(win::File& file) noexcept {
  std::uint8_t header[5];
  base::Store32(header, libraryMarker);
  header[4] = libraryVersion;
  return file.Write(header, sizeof header).error;
}

int WriteRecord(win::File& file, const DiscRecord& record) noexcept {
  // The record is laid out in one block, so that it reaches the file in one
  // transfer: the largest record is 9 + 255 + 6 * 90 + 90 * 50 bytes.
  std::uint8_t out[9 + maxTitleLength + 6 * maxTracks + maxTracks * maxNameLength];
  const std::int32_t count = std::clamp(record.trackCount, 0, maxTracks);
  const auto tracks = static_cast<std::size_t>(count);
  std::size_t used = 0;
  base::Store32(out, static_cast<std::uint32_t>(count));
  base::Store32(out + 4, record.discLength);
  used = 8 + PutText(out + 8, record.title.data(), maxTitleLength);
  for (std::size_t k = 0; k < tracks; ++k, used += 4) base::Store32(out + used, record.trackLengths[k]);
  std::memcpy(out + used, record.playOrder.data(), tracks);
  used += tracks;
  for (std::size_t k = 0; k < tracks; ++k) used += PutText(out + used, record.trackNames[k].data(), maxNameLength);
  return file.Write(out, used).error;
}

namespace {

bool HasNul(const std::uint8_t* text, std::size_t length) noexcept { return std::memchr(text, 0, length) != nullptr; }

}  // namespace

bool WritesBackUnchanged(const RecordBytes& bytes) noexcept {
  if (!bytes.hasOrder) return false;
  const std::uint8_t* data = bytes.data;
  const auto tracks = static_cast<std::size_t>(bytes.trackCount);
  if (HasNul(data + 9, data[8])) return false;
  std::size_t at = 9 + data[8] + 5 * tracks;
  for (std::size_t k = 0; k < tracks; ++k) {
    if (HasNul(data + at + 1, data[at])) return false;
    at += 1 + data[at];
  }
  return true;
}

void DecodeRecord(const RecordBytes& bytes, DiscRecord& record) noexcept {
  // FindRecordBytes found the record whole and undamaged, so this cannot fail.
  MemoryFields in(std::span<const std::uint8_t>(bytes.data, bytes.size));
  (void)DecodeFields(in, bytes.hasOrder, record);
}
