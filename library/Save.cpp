#include <sys/stat.h>

#include <memory>
#include <vector>

#include "library/DiscLibrary.h"
#include "platform/kernel/DosError.h"
#include "platform/kernel/File.h"
#include "platform/kernel/RuntimeError.h"

namespace {

IoStatus Failed(int error, win::CallSite site = win::CallSite::Current()) noexcept { return IoStatus{error, site}; }

// 0 when `path` is missing or may be replaced; the refusal (5) for a
// read-only file. `exists` says which.
int MayReplace(const std::string& path, bool& exists) noexcept {
  struct stat info {};
  exists = ::stat(path.c_str(), &info) == 0;
  if (!exists) return 0;
  win::FileOpenResult probe = win::File::Open(path, win::File::Access::ReadWrite);
  return probe.file ? probe.file->Close() : probe.error;
}

// A file being written beside its final name; deleted unless Commit renamed
// it into place.
class PendingFile {
 public:
  explicit PendingFile(win::File file) noexcept : file_(std::move(file)), path_(file_.Path()) {}
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;
  ~PendingFile() {
    if (committed_) return;
    (void)file_.Close();
    (void)win::DeleteFile(path_);
  }
  win::File& File() noexcept { return file_; }
  [[nodiscard]] const std::string& Path() const noexcept { return path_; }
  // Flushes the file to the disk and closes it.
  [[nodiscard]] IoStatus Finish() noexcept {
    if (const int error = file_.Sync(); error != 0) return Failed(error);
    if (const int error = file_.Close(); error != 0) return Failed(error);
    return {};
  }
  [[nodiscard]] IoStatus Commit(const std::string& finalPath) noexcept {
    if (const int error = win::RenameFile(path_, finalPath); error != 0) return Failed(error);
    committed_ = true;
    return {};
  }

 private:
  win::File file_;
  std::string path_;
  bool committed_ = false;
};

// Writes the new library: the old one's records up to any damage without those
// of `record`'s disc, then `record`.
IoStatus WriteNewLibrary(win::File& out, std::optional<LibraryReader>& old, const DiscRecord& record,
                         std::optional<LibraryDamage>& damage) noexcept {
  if (const int error = WriteLibraryHeader(out); error != 0) return Failed(error);
  if (old) {
    auto scratch = std::make_unique<DiscRecord>();
    std::optional<RecordBytes> bytes;
    while (old->NextBytes(bytes, *scratch)) {
      if (bytes ? SameDisc(*bytes, record) : SameDisc(*scratch, record)) continue;
      if (bytes && WritesBackUnchanged(*bytes)) {
        // Written back, the record would give these very bytes.
        if (const int error = out.Write(bytes->data, bytes->size).error; error != 0) return Failed(error);
        continue;
      }
      if (bytes) DecodeRecord(*bytes, *scratch);
      if (const int error = WriteRecord(out, *scratch); error != 0) return Failed(error);
    }
    damage = old->Damage();
  }
  if (const int error = WriteRecord(out, record); error != 0) return Failed(error);
  return {};
}

// Copies the whole of `in` from its start into `out`, byte for byte.
IoStatus CopyAll(win::File& in, win::File& out) noexcept {
  if (const int error = in.Seek(0); error != 0) return Failed(error);
  std::vector<char> block(64 * 1024);
  while (!in.AtEnd()) {
    const win::Transfer read = in.Read(block.data(), block.size());
    if (read.error != 0 && read.error != win::ERROR_DISK_READ) return Failed(read.error);
    if (read.moved == 0) return Failed(win::ERROR_DISK_READ);
    if (const int error = out.Write(block.data(), read.moved).error; error != 0) return Failed(error);
  }
  return {};
}

// Whether the two names are links of one file.
bool SameFile(const std::string& a, const std::string& b) noexcept {
  struct stat first {};
  struct stat second {};
  return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

// Puts a copy of the old library, read from `old`, in place as the backup.
IoStatus CopyToBackup(win::File& old, const std::string& directory, const std::string& backupPath) noexcept {
  win::FileOpenResult created = win::File::CreateTemporary(directory, backupFileName);
  if (!created.file) return Failed(created.error);
  PendingFile backup(std::move(*created.file));
  if (IoStatus status = CopyAll(old, backup.File()); !status.Ok()) return status;
  if (IoStatus status = backup.Finish(); !status.Ok()) return status;
  return backup.Commit(backupPath);
}

// Makes the old library the backup. The new library will take the old one's
// name by a rename, which leaves the old file itself untouched, so a second
// name for that file is as good a backup as a copy of its bytes, and costs no
// write. Where the file system refuses the link, the bytes are copied.
IoStatus BackUp(win::File& old, const std::string& directory, const std::string& libraryPath,
                const std::string& backupPath) noexcept {
  // Already one file (a save cut short between its renames, or the user's
  // doing): the backup holds the old library as it is.
  if (SameFile(libraryPath, backupPath)) return {};
  std::string linkPath;
  if (win::LinkTemporary(libraryPath, directory, backupFileName, linkPath) != 0) {
    return CopyToBackup(old, directory, backupPath);
  }
  if (const int error = win::RenameFile(linkPath, backupPath); error != 0) {
    (void)win::DeleteFile(linkPath);
    return Failed(error);
  }
  return {};
}

}  // namespace

SaveResult SaveLibrary(const std::string& directory, const DiscRecord& record) noexcept {
  const std::string libraryPath = directory + libraryFileName;
  const std::string backupPath = directory + backupFileName;
  bool libraryExists = false;
  bool backupExists = false;
  if (const int error = MayReplace(libraryPath, libraryExists); error != 0) return {Failed(error), std::nullopt};
  // Without a library there is nothing to back up, and LIBRARY.OLD is not touched.
  if (libraryExists) {
    if (const int error = MayReplace(backupPath, backupExists); error != 0) return {Failed(error), std::nullopt};
  }

  std::optional<LibraryReader> old;
  if (libraryExists) {
    int error = 0;
    old = LibraryReader::Open(libraryPath, error);
    if (!old) return {Failed(error), std::nullopt};
  }
  win::FileOpenResult created = win::File::CreateTemporary(directory, libraryFileName);
  if (!created.file) return {Failed(created.error), std::nullopt};
  PendingFile library(std::move(*created.file));

  SaveResult result;
  if (result.status = WriteNewLibrary(library.File(), old, record, result.damage); !result.status.Ok()) return result;
  if (result.status = library.Finish(); !result.status.Ok()) return result;
  if (old) {
    // The new library keeps the permissions the user gave the old one.
    struct stat info {};
    if (::stat(libraryPath.c_str(), &info) == 0) (void)::chmod(library.Path().c_str(), info.st_mode & 07777);
    if (result.status = BackUp(old->File(), directory, libraryPath, backupPath); !result.status.Ok()) return result;
  }
  if (result.status = library.Commit(libraryPath); !result.status.Ok()) return result;
  (void)win::SyncDirectory(directory);
  return result;
}

void SaveDisc() {
  const std::string directory = ProgramDirectory();
  const SaveResult result = SaveLibrary(directory, currentRecord);
  if (result.damage) {
    NoteDamagedLibrary(directory + libraryFileName, *result.damage);
    ShowDamageNotice();
  }
  if (!result.status.Ok()) win::RunTimeError(result.status.error, result.status.site);
}
