// The saving process of the kill loop: it saves again and again, each save
// adding one disc to LIBRARY.CDS or raising a counter in an initialisation
// file, until a timer it set as its first save began kills it with SIGKILL.
// The kill therefore lands at a random point of whatever it is doing:
// opening, writing, flushing, renaming.
//
//   fault_saver library DIR MICROSECONDS [SAVES]
//   fault_saver library-by-copy DIR MICROSECONDS [SAVES]
//   fault_saver profile FILE MICROSECONDS [SAVES]
//
// library-by-copy saves as on a file system without hard links, where the
// backup is a copy of the old library.
//
// With SAVES it stops by itself after that many saves (a timer of 0 is then
// no timer), so that a caller can measure how long saves take.

#include <signal.h>
#include <sys/syscall.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "library/DiscLibrary.h"
#include "platform/kernel/Profile.h"
#include "tests/faults/FaultDiscs.h"

namespace {

bool linksRefused = false;

}  // namespace

// Every hard link of the saver comes here first.
extern "C" int linkat(int fromDirectory, const char* from, int toDirectory, const char* to, int flags) {
  if (linksRefused) {
    errno = EPERM;
    return -1;
  }
  return static_cast<int>(::syscall(SYS_linkat, fromDirectory, from, toDirectory, to, flags));
}

namespace {

void KillMyself(int) { ::kill(::getpid(), SIGKILL); }

void ArmKillTimer(long microseconds) {
  if (microseconds <= 0) return;
  ::signal(SIGALRM, KillMyself);
  itimerval timer{};
  timer.it_value.tv_sec = microseconds / 1000000;
  timer.it_value.tv_usec = microseconds % 1000000;
  ::setitimer(ITIMER_REAL, &timer, nullptr);
}

int RecordCount(const std::string& path) {
  int error = 0;
  std::optional<LibraryReader> reader = LibraryReader::Open(path, error);
  if (!reader) return 0;
  auto record = std::make_unique<DiscRecord>();
  while (reader->Next(*record)) {
  }
  return reader->RecordsRead();
}

int SaveLibraries(const std::string& directory, long killAfter, long saves) {
  int next = RecordCount(directory + libraryFileName);
  ArmKillTimer(killAfter);
  for (long done = 0; saves < 0 || done < saves; ++done) {
    const SaveResult result = SaveLibrary(directory, faults::NumberedDisc(next++));
    if (!result.status.Ok()) {
      std::fprintf(stderr, "fault_saver: save failed with %d\n", result.status.error);
      return 1;
    }
  }
  return 0;
}

int SaveProfiles(const std::string& file, long killAfter, long saves) {
  unsigned next = win::GetPrivateProfileInt(faults::counterSection, faults::counterKey, 0, file.c_str());
  ArmKillTimer(killAfter);
  for (long done = 0; saves < 0 || done < saves; ++done) {
    const std::string value = std::to_string(++next);
    if (!win::WritePrivateProfileString(faults::counterSection, faults::counterKey, value.c_str(), file.c_str())) {
      std::fprintf(stderr, "fault_saver: write failed\n");
      return 1;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || argc > 5) {
    std::fprintf(stderr, "usage: fault_saver library|library-by-copy DIR|profile FILE MICROSECONDS [SAVES]\n");
    return 2;
  }
  const std::string mode = argv[1];
  const long saves = argc == 5 ? std::atol(argv[4]) : -1;
  const long killAfter = std::atol(argv[3]);
  if (mode == "library") return SaveLibraries(argv[2], killAfter, saves);
  if (mode == "library-by-copy") {
    linksRefused = true;
    return SaveLibraries(argv[2], killAfter, saves);
  }
  if (mode == "profile") return SaveProfiles(argv[2], killAfter, saves);
  return 2;
}
