// vantr-library: lists, checks, exports and imports disc libraries, and
// saves into and looks up in a player's library, with the player's own code.
//
// Exit codes: 0 done; 1 "find" knows no such disc, or "check" found damage;
// 2 bad input (usage, a file that cannot be read, malformed JSON, a damaged
// library); a save that fails ends with the player's run-time error number;
// "disc", "lookup" and "submit" end with 1 when no disc could be read.

#include <cstdio>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "apps/vantr-library/DiscCommands.h"
#include "apps/vantr-library/Json.h"
#include "apps/vantr-library/RecordJson.h"
#include "apps/vantr-library/RipCommands.h"
#include "library/DiscLibrary.h"
#include "library/LibraryReader.h"
#include "platform/base/Cp1252.h"
#include "platform/kernel/File.h"

namespace {

constexpr int exitDone = 0;
constexpr int exitNo = 1;
constexpr int exitBadInput = 2;

const char* const usage =
    "usage: vantr-library list FILE | export FILE | import FILE | put DIR | "
    "find DIR [length M:SS.FF] LEN ... | check FILE | disc [--dir DIR] [SOURCE] | "
    "lookup [--dir DIR] [--offline] [--all] [SOURCE] | submit [SOURCE] | verify SOURCE | "
    "rip [--to DIR] [--image] [--find-offset] [SOURCE]";

int Fail(const std::string& message) {
  std::cerr << "vantr-library: " << message << "\n";
  return exitBadInput;
}

std::string ErrorText(int error) {
  switch (error) {
    case 2:
      return "file not found (error 2)";
    case 3:
      return "path not found (error 3)";
    case 5:
      return "access denied (error 5)";
    default:
      return "error " + std::to_string(error);
  }
}

std::string DamageText(const std::string& file, const LibraryDamage& damage) {
  const std::string where = damage.recordNumber == 0 ? std::string("the header")
                                                     : "record " + std::to_string(damage.recordNumber) +
                                                           " (from byte " + std::to_string(damage.recordOffset) + ")";
  return file + ": " + where + " is damaged at byte offset " + std::to_string(damage.outcome.offset) + ": " +
         DescribeOutcome(damage.outcome);
}

std::optional<LibraryReader> OpenLibrary(const std::string& file) {
  int error = 0;
  std::optional<LibraryReader> reader = LibraryReader::Open(file, error);
  if (!reader) Fail("cannot open " + file + ": " + ErrorText(error));
  return reader;
}

// Reads every record that can be read; false (and said on standard error)
// when the library cannot be opened or is damaged.
bool ReadAll(const std::string& file, std::vector<DiscRecord>& records) {
  std::optional<LibraryReader> reader = OpenLibrary(file);
  if (!reader) return false;
  auto record = std::make_unique<DiscRecord>();
  while (reader->Next(*record)) records.push_back(*record);
  if (reader->Damage()) {
    Fail(DamageText(file, *reader->Damage()));
    return false;
  }
  return true;
}

std::optional<json::Value> ReadJsonInput() {
  const std::string text((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
  std::string error;
  std::optional<json::Value> value = json::Parse(text, error);
  if (!value) Fail("standard input is not JSON: " + error);
  return value;
}

int List(const std::string& file) {
  std::vector<DiscRecord> records;
  const bool whole = ReadAll(file, records);
  for (const DiscRecord& record : records) {
    std::cout << base::Utf8FromCp1252(record.title.data(), base::Cp1252Mode::RoundTrip) << "\t" << record.trackCount
              << "\t" << MsfText(record.discLength) << "\n";
  }
  return whole ? exitDone : exitBadInput;
}

int Export(const std::string& file) {
  std::vector<DiscRecord> records;
  const bool whole = ReadAll(file, records);
  json::Value array = json::Value::array();
  for (const DiscRecord& record : records) array.push_back(RecordToJson(record));
  std::cout << json::Write(array) << "\n";
  return whole ? exitDone : exitBadInput;
}

// Writes the records as a new version-2 library in place of `file`, in one
// rename of a completed file, so that a failure leaves the old file.
int WriteLibraryFile(const std::string& file, const std::vector<DiscRecord>& records) {
  const auto slash = file.find_last_of('/');
  const std::string directory = slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
  win::FileOpenResult created = win::File::CreateTemporary(directory, file.substr(directory.size()));
  if (!created.file) return Fail("cannot write " + file + ": " + ErrorText(created.error));
  win::File& out = *created.file;
  int error = WriteLibraryHeader(out);
  for (std::size_t i = 0; error == 0 && i < records.size(); ++i) error = WriteRecord(out, records[i]);
  if (error == 0) error = out.Sync();
  const int closed = out.Close();
  if (error == 0) error = closed;
  if (error == 0) error = win::RenameFile(out.Path(), file);
  if (error != 0) {
    (void)win::DeleteFile(out.Path());
    return Fail("cannot write " + file + ": " + ErrorText(error));
  }
  return exitDone;
}

int Import(const std::string& file) {
  const std::optional<json::Value> input = ReadJsonInput();
  if (!input) return exitBadInput;
  const json::Value* array = input->is_array() ? &*input : nullptr;
  if (array == nullptr) return Fail("standard input is not a JSON array of records");
  std::vector<DiscRecord> records;
  for (std::size_t i = 0; i < array->size(); ++i) {
    std::string error;
    std::optional<DiscRecord> record = RecordFromJson((*array)[i], error);
    if (!record) return Fail("record " + std::to_string(i + 1) + ": " + error);
    records.push_back(*record);
  }
  return WriteLibraryFile(file, records);
}

int Put(const std::string& directory) {
  const std::optional<json::Value> input = ReadJsonInput();
  if (!input) return exitBadInput;
  std::string error;
  std::optional<DiscRecord> record = RecordFromJson(*input, error);
  if (!record) return Fail("the record: " + error);
  SetProgramDirectory(directory);
  currentRecord = *record;
  SaveDisc();
  return exitDone;
}

int Find(const std::string& directory, const std::vector<std::string>& arguments) {
  std::size_t at = 0;
  std::optional<MsfTime> discLength;
  if (arguments.size() >= 2 && arguments[0] == "length") {
    discLength = MsfFromText(arguments[1]);
    if (!discLength) return Fail("the disc length " + arguments[1] + " is not a time M:SS.FF");
    at = 2;
  }
  std::vector<MsfTime> lengths;
  for (; at < arguments.size(); ++at) {
    const std::optional<MsfTime> length = MsfFromText(arguments[at]);
    if (!length) return Fail("the track length " + arguments[at] + " is not a time M:SS.FF");
    lengths.push_back(*length);
  }
  if (lengths.empty() || lengths.size() > static_cast<std::size_t>(maxTracks)) {
    return Fail("give from 1 to 90 track lengths");
  }
  DiscRecord toc{};
  toc.trackCount = static_cast<std::int32_t>(lengths.size());
  toc.discLength = discLength.value_or(SumOfLengths(lengths));
  std::copy(lengths.begin(), lengths.end(), toc.trackLengths.begin());
  SetProgramDirectory(directory);
  const std::string path = ProgramDirectory() + libraryFileName;
  auto found = std::make_unique<DiscRecord>();
  const LookupResult result = FindDisc(path, toc, *found);
  if (result.found) {
    std::cout << json::Write(RecordToJson(*found)) << "\n";
    return exitDone;
  }
  if (result.damage) return Fail(DamageText(path, *result.damage));
  return exitNo;
}

int Check(const std::string& file) {
  std::optional<LibraryReader> reader = OpenLibrary(file);
  if (!reader) return exitBadInput;
  auto record = std::make_unique<DiscRecord>();
  while (reader->Next(*record)) {
  }
  if (reader->Damage()) {
    std::cerr << DamageText(file, *reader->Damage()) << "\n";
    return exitNo;
  }
  std::cout << file << ": version " << reader->Version() << ", " << reader->RecordsRead() << " records, all readable\n";
  return exitDone;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (!arguments.empty() && (arguments[0] == "disc" || arguments[0] == "lookup" || arguments[0] == "submit")) {
    const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
    if (arguments[0] == "submit") return SubmitCommand(rest);
    return arguments[0] == "disc" ? DiscCommand(rest) : LookupCommand(rest);
  }
  if (!arguments.empty() && (arguments[0] == "verify" || arguments[0] == "rip")) {
    const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
    return arguments[0] == "verify" ? VerifyCommand(rest) : RipCommand(rest);
  }
  if (arguments.size() < 2) return Fail(usage);
  const std::string& command = arguments[0];
  const std::string& target = arguments[1];
  const bool single = arguments.size() == 2;
  try {
    if (command == "list" && single) return List(target);
    if (command == "export" && single) return Export(target);
    if (command == "import" && single) return Import(target);
    if (command == "put" && single) return Put(target);
    if (command == "check" && single) return Check(target);
    if (command == "find") return Find(target, std::vector<std::string>(arguments.begin() + 2, arguments.end()));
  } catch (const std::exception& failure) {
    return Fail(failure.what());
  }
  return Fail(usage);
}
