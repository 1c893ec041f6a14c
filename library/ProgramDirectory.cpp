#include <vector>

#include "library/DiscLibrary.h"
#include "platform/kernel/DosError.h"
#include "platform/kernel/File.h"
#include "platform/kernel/Module.h"

namespace {

std::string& DirectoryOverride() {
  static std::string directory;
  return directory;
}

IoStatus Failed(int error, win::CallSite site = win::CallSite::Current()) noexcept { return IoStatus{error, site}; }

}  // namespace

std::string ProgramDirectory() {
  if (!DirectoryOverride().empty()) return DirectoryOverride();
  // The whole directory: a shorter cut would name files in another one.
  const std::string module = win::ModuleFileName();
  const auto slash = module.find_last_of('/');
  return slash == std::string::npos ? std::string() : module.substr(0, slash + 1);
}

void SetProgramDirectory(std::string directory) {
  if (!directory.empty() && directory.back() != '/') directory += '/';
  DirectoryOverride() = std::move(directory);
}

bool FileExists(const std::string& path) noexcept {
  win::FileOpenResult opened = win::File::Open(path, win::File::Access::ReadWrite);
  return opened.file && opened.file->Close() == 0;
}

MoveResult MoveByCopy(const std::string& source, const std::string& target) noexcept {
  MoveResult result;
  win::FileOpenResult from = win::File::Open(source, win::File::Access::ReadWrite);
  if (!from.file) return {Failed(from.error), false};
  win::FileOpenResult to = win::File::Create(target);
  if (!to.file) return {Failed(to.error), false};
  result.complete = true;
  std::vector<char> block(10240);
  do {
    // Short counts are expected here: the last block is short, and a block
    // written short marks the copy incomplete without ending it.
    const win::Transfer read = from.file->Read(block.data(), block.size());
    if (read.error != 0 && read.error != win::ERROR_DISK_READ) result.complete = false;
    const win::Transfer written = to.file->Write(block.data(), read.moved);
    if (written.moved < read.moved || written.error != 0) result.complete = false;
    if (read.moved == 0 && !from.file->AtEnd()) break;
  } while (!from.file->AtEnd());
  if (const int error = from.file->Close(); error != 0) return {Failed(error), false};
  if (const int error = to.file->Close(); error != 0) {
    // A close that could not hand over the last bytes leaves the copy short.
    if (error != win::ERROR_DISK_WRITE) return {Failed(error), false};
    result.complete = false;
  }
  if (result.complete) {
    if (const int error = win::DeleteFile(source); error != 0) return {Failed(error), true};
  }
  return result;
}
