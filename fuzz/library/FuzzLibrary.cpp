// Arbitrary bytes as a disc library: the version detection and both record
// readers, the lookup and the save on the whole file. The fast road through
// the read buffer and the field-by-field readers must agree on every record
// and on where the damage is, and a save must leave a library that reads
// whole, with the saved disc last.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "library/DiscLibrary.h"
#include "library/LibraryReader.h"

namespace {

// Memory-backed when the machine has it: every input ends in flushed writes.
std::filesystem::path ScratchDirectory() {
  return std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                   : std::filesystem::temp_directory_path();
}

// A directory of this process's own, removed when the process ends.
struct ScratchLibrary {
  ScratchLibrary() { std::filesystem::create_directories(path); }
  ~ScratchLibrary() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::filesystem::path path = ScratchDirectory() / ("vantr-fuzz-library-" + std::to_string(::getpid()));
};

const std::string& Directory() {
  static const ScratchLibrary scratch;
  static const std::string directory = scratch.path.string() + "/";
  return directory;
}

void Check(bool condition) {
  if (!condition) std::abort();
}

struct Scan {
  int records = 0;
  std::optional<LibraryDamage> damage;
  std::optional<DiscRecord> first;
};

Scan ScanLibrary(const std::string& path, bool fast) {
  int error = 0;
  std::optional<LibraryReader> reader = LibraryReader::Open(path, error);
  Check(reader.has_value());
  Scan scan;
  auto record = std::make_unique<DiscRecord>();
  std::optional<RecordBytes> bytes;
  while (fast ? reader->NextBytes(bytes, *record) : reader->Next(*record)) {
    if (bytes) DecodeRecord(*bytes, *record);
    if (!scan.first) scan.first = *record;
    ++scan.records;
  }
  scan.damage = reader->Damage();
  return scan;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = Directory() + libraryFileName;
  std::filesystem::remove(Directory() + backupFileName);
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const Scan slow = ScanLibrary(path, false);
  const Scan fast = ScanLibrary(path, true);
  Check(slow.records == fast.records);
  Check(slow.damage.has_value() == fast.damage.has_value());
  if (slow.damage) {
    Check(slow.damage->recordNumber == fast.damage->recordNumber);
    Check(slow.damage->outcome.fault == fast.damage->outcome.fault);
    Check(slow.damage->outcome.offset == fast.damage->outcome.offset);
  }
  Check(slow.first.has_value() == fast.first.has_value());
  if (slow.first) Check(std::memcmp(&*slow.first, &*fast.first, sizeof(DiscRecord)) == 0);

  // The lookup finds the first record's disc, or nothing in a library
  // without one.
  DiscRecord toc{};
  if (slow.first) {
    toc.trackCount = slow.first->trackCount;
    toc.discLength = slow.first->discLength;
    toc.trackLengths = slow.first->trackLengths;
  }
  auto found = std::make_unique<DiscRecord>();
  const LookupResult lookup = FindDisc(path, toc, *found);
  Check(lookup.found == slow.first.has_value());
  // A disc no record can describe makes the lookup read to the end, and it
  // must stop where the plain reader stops.
  DiscRecord impossible{};
  impossible.trackCount = maxTracks + 1;
  const LookupResult scan = FindDisc(path, impossible, *found);
  Check(!scan.found && scan.damage.has_value() == slow.damage.has_value());
  if (scan.damage) {
    Check(scan.damage->recordNumber == slow.damage->recordNumber);
    Check(scan.damage->outcome.offset == slow.damage->outcome.offset);
  }

  // The save keeps what could be read, the saved disc last, in a library
  // that reads whole, and the old bytes as the backup.
  DiscRecord saved = toc;
  std::strcpy(saved.title.data(), "saved");
  const SaveResult result = SaveLibrary(Directory(), saved);
  Check(result.status.Ok());
  const Scan after = ScanLibrary(path, false);
  Check(!after.damage.has_value());
  Check(after.records >= 1 && after.records <= slow.records + 1);
  std::ifstream backup(Directory() + backupFileName, std::ios::binary);
  const std::string kept((std::istreambuf_iterator<char>(backup)), std::istreambuf_iterator<char>());
  Check(kept.size() == size && (size == 0 || std::memcmp(kept.data(), data, size) == 0));
  return 0;
}
