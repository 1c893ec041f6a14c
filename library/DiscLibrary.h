#pragma once
// The disc library's operations on LIBRARY.CDS in the program directory: the
// lookup of the disc in the drive and the save of its edited record, keeping
// the previous library as LIBRARY.OLD. No state is kept between calls apart
// from the once-per-run damage notice.
//
// A damaged library (it ends inside a record, a count or length that cannot
// be held, an unknown version) is read up to the damage: the records before it
// count, the rest is unreadable, and the player goes on after saying so once
// per run in a message box. The lookup runs inside the player's status poll,
// where a modal box would run further polls inside it, so it only notes the
// damage; the player shows the notice once the poll is over.

#include <optional>
#include <string>

#include "library/DiscRecord.h"
#include "library/LibraryReader.h"
#include "platform/kernel/RuntimeError.h"

inline constexpr const char* libraryFileName = "LIBRARY.CDS";
inline constexpr const char* backupFileName = "LIBRARY.OLD";

// How a file operation ended, and where in the program it failed.
struct IoStatus {
  int error = 0;
  win::CallSite site{};
  [[nodiscard]] bool Ok() const noexcept { return error == 0; }
};

// The directory of the running program, ending in '/': every data file of the
// player is named by it followed by the bare file name. By default it is the
// directory of the executable, whole however long; SetProgramDirectory names
// another (a test, the scripted host), and an empty text brings back the
// default. A directory given without its final '/' gains one.
[[nodiscard]] std::string ProgramDirectory();
void SetProgramDirectory(std::string directory);

// Whether the file can be opened for reading and writing (a read-only or
// missing file cannot). Never fails.
[[nodiscard]] bool FileExists(const std::string& path) noexcept;

// Copies `source` into a new `target` in blocks of 10240 bytes and deletes
// `source` when every block was written whole. `complete` says whether it was;
// `status` is the first open, create, close or delete that failed.
struct MoveResult {
  IoStatus status;
  bool complete = false;
};
[[nodiscard]] MoveResult MoveByCopy(const std::string& source, const std::string& target) noexcept;

// The lookup on the library file `path`: when a record of the library
// describes the disc of `current` (SameDisc), the first such record in file
// order is copied into `found`. A missing or unopenable file is an empty
// library; it is opened for reading only, so a read-only library is read.
struct LookupResult {
  bool found = false;
  std::optional<LibraryDamage> damage;
};
[[nodiscard]] LookupResult FindDisc(const std::string& path, const DiscRecord& current, DiscRecord& found) noexcept;

// Looks up the disc of currentRecord (its table of contents put in by the
// caller) in LIBRARY.CDS of the program directory; on a match the stored
// record replaces currentRecord whole, otherwise it stays unchanged. Never
// ends the program and opens no box: a damaged library is noted for the damage
// notice (ShowDamageNotice shows it). Returns whether the library knew the disc.
bool LookupDisc();

// The save into LIBRARY.CDS of `directory` (ending in '/'): the new library
// holds every record of the old one up to any damage, in order, in the
// version-2 layout, except those of the same disc, then `record` last. It is
// written whole into a new file beside it and flushed; LIBRARY.OLD then gets
// the old library byte for byte the same way; then one rename puts the new
// library in place. Whenever the process dies, LIBRARY.CDS is the whole old or
// the whole new library. A failure leaves both files as they were and answers
// the error and the place; a read-only LIBRARY.CDS, or a read-only
// LIBRARY.OLD that would be replaced, is refused with 5 before anything is
// written.
struct SaveResult {
  IoStatus status;
  std::optional<LibraryDamage> damage;  // of the old library; its records after the damage are not kept
};
[[nodiscard]] SaveResult SaveLibrary(const std::string& directory, const DiscRecord& record) noexcept;

// Saves currentRecord into the program directory's library. A damaged old
// library gives the damage notice at once; a failed save ends the program with the
// run-time error box of the failed operation.
void SaveDisc();

// The notice about a damaged library, e.g. "The disc library /x/LIBRARY.CDS is
// damaged from record 3 on (byte 1234: track count 120 out of range 0..90). Only
// the records before it are used."
[[nodiscard]] std::string DamageNoticeText(const std::string& path, const LibraryDamage& damage);
// Notes the damage for the notice, unless a notice was shown already in this
// run or one waits to be shown. Opens no box.
void NoteDamagedLibrary(const std::string& path, const LibraryDamage& damage);
// Shows the notice that waits, if any (caption "Vantor CD", exclamation icon,
// OK); after it no other is shown in this run (ResetProgramState begins a new
// run).
void ShowDamageNotice();
