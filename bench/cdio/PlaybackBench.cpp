// Digital playback of a disc image: the processor time it takes while playing
// and after stopping, how often the sound device and the reader wake, whether
// the sound runs dry while every core of the machine is kept busy, and what
// error correction reported.
//   vantr-bench-playback [--paranoia] IMAGE.cue [SECONDS]
// --paranoia reads the image through error correction, as a drive is read.
// Sound goes to SDL's disk driver writing into /dev/null, which takes samples
// at the pace of a real sound card.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend/sdl/SdlSound.h"
#include "platform/mci/drivers/cdio/CdioDrive.h"

namespace {

using namespace win::mci;

double ProcessSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// After a stop the sound device stays open this long, then closes.
constexpr int kSettleSeconds = 6;
constexpr int kStoppedSeconds = 10;

struct Run {
  double cpuPercent = 0;
  std::uint64_t underruns = 0;
  cdio::ParanoiaCounts paranoia;
  std::uint64_t deviceOpens = 0;
  // After the stop, once the device has closed.
  double stoppedCpuPercent = 0;
  std::uint64_t stoppedWakeups = 0;
  std::uint64_t stoppedOpens = 0;
  bool stoppedDeviceOpen = false;
  bool played = false;
};

double CpuPercentOver(int seconds) {
  double cpuStart = ProcessSeconds();
  auto wallStart = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::seconds(seconds));
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  return 100.0 * (ProcessSeconds() - cpuStart) / wall;
}

Run PlayFor(const std::string& image, int seconds, bool paranoia, bool stopped) {
  win::sdl::SdlSound sound;
  cdio::CdioOptions options;
  options.source = image;
  options.sound = &sound;
  options.disc.paranoiaOnImages = paranoia;
  std::string why;
  auto drive = cdio::OpenCdioDrive(options, why);
  if (!drive) {
    std::fprintf(stderr, "cannot open %s: %s\n", image.c_str(), why.c_str());
    return {};
  }
  auto contents = drive->Contents();
  Frames end = std::min<Frames>(contents->PlayEnd(), static_cast<Frames>(seconds) * kFramesPerSecond);
  double cpuStart = ProcessSeconds();
  auto wallStart = std::chrono::steady_clock::now();
  if (drive->Play(0, end) != DriveError::None) {
    return {};
  }
  // The player polls once a second; so does this loop.
  while (drive->QueryStatus()->mode == DriveMode::Playing) {
    std::this_thread::sleep_for(std::chrono::seconds(1));
  }
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  Run run;
  run.cpuPercent = 100.0 * (ProcessSeconds() - cpuStart) / wall;
  cdio::PlaybackCounts counts = cdio::CountsOf(*drive);
  run.underruns = counts.underruns;
  run.paranoia = counts.paranoia;
  run.deviceOpens = sound.Opens();
  run.played = true;
  if (stopped) {
    std::this_thread::sleep_for(std::chrono::seconds(kSettleSeconds));
    std::uint64_t wakeups = cdio::CountsOf(*drive).readerWakeups;
    std::uint64_t opens = sound.Opens();
    run.stoppedCpuPercent = CpuPercentOver(kStoppedSeconds);
    run.stoppedWakeups = cdio::CountsOf(*drive).readerWakeups - wakeups;
    run.stoppedOpens = sound.Opens() - opens;
    run.stoppedDeviceOpen = cdio::CountsOf(*drive).soundOpen;
  }
  return run;
}

std::vector<pid_t> KeepCoresBusy() {
  std::vector<pid_t> children;
  unsigned cores = std::thread::hardware_concurrency();
  for (unsigned i = 0; i < cores; ++i) {
    pid_t child = fork();
    if (child == 0) {
      volatile std::uint64_t spin = 0;
      for (;;) {
        spin = spin + 1;
      }
    }
    children.push_back(child);
  }
  return children;
}

}  // namespace

int main(int argc, char** argv) {
  bool paranoia = argc > 1 && std::string(argv[1]) == "--paranoia";
  int first = paranoia ? 2 : 1;
  if (argc <= first) {
    std::fprintf(stderr, "usage: vantr-bench-playback [--paranoia] IMAGE.cue [SECONDS]\n");
    return 2;
  }
  const char* image = argv[first];
  int seconds = argc > first + 1 ? std::atoi(argv[first + 1]) : 20;
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);

  Run quiet = PlayFor(image, seconds, paranoia, true);
  std::vector<pid_t> busy = KeepCoresBusy();
  Run loaded = PlayFor(image, seconds, paranoia, false);
  for (pid_t child : busy) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
  }
  if (!quiet.played || !loaded.played) {
    return 1;
  }
  std::printf("digital playback, idle machine: %.3f%% of one core (goal below 1%%), %llu underruns\n", quiet.cpuPercent,
              static_cast<unsigned long long>(quiet.underruns));
  std::printf("digital playback, every core busy: %.3f%% of one core, %llu underruns (goal 0)\n", loaded.cpuPercent,
              static_cast<unsigned long long>(loaded.underruns));
  std::printf("sound device opened %llu times for one play (the probe at the drive's open included)\n",
              static_cast<unsigned long long>(quiet.deviceOpens));
  std::printf(
      "stopped, %d s from %d s after the stop: %.4f%% of one core (goal below 0.05%%), device %s, "
      "%llu device openings, %llu reader wake-ups\n",
      kStoppedSeconds, kSettleSeconds, quiet.stoppedCpuPercent, quiet.stoppedDeviceOpen ? "open" : "closed",
      static_cast<unsigned long long>(quiet.stoppedOpens), static_cast<unsigned long long>(quiet.stoppedWakeups));
  std::printf("error correction %s: %llu sectors read, %llu repairs, %llu skips, %llu read errors\n",
              quiet.paranoia.active ? "on" : "off (images read plainly; --paranoia turns it on)",
              static_cast<unsigned long long>(quiet.paranoia.reads + loaded.paranoia.reads),
              static_cast<unsigned long long>(quiet.paranoia.repairs + loaded.paranoia.repairs),
              static_cast<unsigned long long>(quiet.paranoia.skips + loaded.paranoia.skips),
              static_cast<unsigned long long>(quiet.paranoia.readErrors + loaded.paranoia.readErrors));
  return 0;
}
