// Digital playback of a disc image: the processor time it takes, and whether
// the sound runs dry while every core of the machine is kept busy.
//   vantr-bench-playback IMAGE.cue [SECONDS]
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

#include "platform/mci/drivers/cdio/CdioDrive.h"

namespace {

using namespace win::mci;

double ProcessSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct Run {
  double cpuPercent = 0;
  std::uint64_t underruns = 0;
  bool played = false;
};

Run PlayFor(const std::string& image, int seconds) {
  cdio::CdioOptions options;
  options.source = image;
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
  run.underruns = cdio::PlaybackUnderruns(*drive);
  run.played = true;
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
  if (argc < 2) {
    std::fprintf(stderr, "usage: vantr-bench-playback IMAGE.cue [SECONDS]\n");
    return 2;
  }
  int seconds = argc > 2 ? std::atoi(argv[2]) : 20;
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);

  Run quiet = PlayFor(argv[1], seconds);
  std::vector<pid_t> busy = KeepCoresBusy();
  Run loaded = PlayFor(argv[1], seconds);
  for (pid_t child : busy) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
  }
  if (!quiet.played || !loaded.played) {
    return 1;
  }
  std::printf("digital playback, idle machine: %.3f%% of one core (goal below 1%%), %llu underruns\n",
              quiet.cpuPercent, static_cast<unsigned long long>(quiet.underruns));
  std::printf("digital playback, every core busy: %.3f%% of one core, %llu underruns (goal 0)\n",
              loaded.cpuPercent, static_cast<unsigned long long>(loaded.underruns));
  return 0;
}
