// The disc library's lookup and save on libraries of 1,000 to 100,000 discs,
// each measured beside the plain file work it cannot do without: a lookup of
// an unknown disc (a full scan) beside reading the same file once through a
// buffered stream, and a save beside copying the file. The save flushes what
// it writes to the disk before it renames it and flushes the directory after,
// so its goal is set against a copy that does the same (one durable write);
// a copy flushed in place, which no save that survives a crash could be, and
// the plain copy are shown for comparison. The ratios are printed at the end
// against the goals: a scan within 1.5x the read and a save within 1.5x the
// durable copy (README.md has the figures). The peak heap of a lookup is
// shown beside it.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "library/DiscLibrary.h"
#include "library/RecordIo.h"
#include "platform/kernel/File.h"

// The heap in use and its peak, counted by the replaced operator new below,
// to show that a lookup's memory does not grow with the library.
std::size_t heapInUse = 0;
std::size_t heapPeak = 0;

namespace {

const int sizes[] = {1000, 10000, 100000};

// A disc as users name them: about 12 tracks, texts of 10 to 40 characters.
DiscRecord RealisticDisc(std::mt19937& random) {
  DiscRecord disc{};
  const auto text = [&](char* out, int length) {
    for (int i = 0; i < length; ++i) out[i] = static_cast<char>("abcdefghijklmnopqrstuvwxyz  ABCDEFG"[random() % 35]);
  };
  const auto length = [&] { return static_cast<int>(10 + random() % 31); };
  text(disc.title.data(), length());
  disc.trackCount = static_cast<std::int32_t>(8 + random() % 9);
  std::uint32_t frames = 0;
  for (int k = 0; k < disc.trackCount; ++k) {
    const std::uint32_t track = 75 * (120 + random() % 300) + random() % 75;
    frames += track;
    disc.trackLengths[k] = track / 4500 | (track / 75 % 60) << 8 | (track % 75) << 16;
    text(disc.trackNames[k].data(), length());
    disc.playOrder[k] = static_cast<std::uint8_t>(k + 1);
  }
  disc.discLength = frames / 4500 | (frames / 75 % 60) << 8 | (frames % 75) << 16;
  return disc;
}

// A directory of this process's own: another run of the benchmark at the same
// time must not remove the library under this one.
std::string Directory(int discs) {
  const std::string name = "vantr-bench-library-" + std::to_string(::getpid()) + "-" + std::to_string(discs);
  return (std::filesystem::temp_directory_path() / name).string() + "/";
}

// Makes (once) the library of `discs` discs; answers its directory.
const std::string& Library(int discs) {
  static std::map<int, std::string> made;
  auto [entry, fresh] = made.emplace(discs, Directory(discs));
  if (fresh) {
    std::filesystem::remove_all(entry->second);
    std::filesystem::create_directories(entry->second);
    std::mt19937 random(static_cast<unsigned>(discs));
    win::FileOpenResult created = win::File::Create(entry->second + libraryFileName);
    if (!created.file || WriteLibraryHeader(*created.file) != 0) std::abort();
    for (int i = 0; i < discs; ++i) {
      if (WriteRecord(*created.file, RealisticDisc(random)) != 0) std::abort();
    }
    if (created.file->Close() != 0) std::abort();
  }
  return entry->second;
}

DiscRecord UnknownDisc() {
  std::mt19937 random(4242);
  DiscRecord disc = RealisticDisc(random);
  disc.trackLengths[0] = 0x00FFFFFF;
  return disc;
}

void SetBytes(benchmark::State& state, const std::string& path) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(std::filesystem::file_size(path)));
}

void LookupUnknownDisc(benchmark::State& state) {
  const std::string path = Library(static_cast<int>(state.range(0))) + libraryFileName;
  const DiscRecord unknown = UnknownDisc();
  DiscRecord found{};
  const std::size_t before = heapInUse;
  heapPeak = heapInUse;
  for (auto _ : state) {
    const LookupResult result = FindDisc(path, unknown, found);
    if (result.found || result.damage) state.SkipWithError("the scan did not read the whole library");
    benchmark::DoNotOptimize(result);
  }
  state.counters["heap_peak_bytes"] = static_cast<double>(heapPeak - before);
  SetBytes(state, path);
}

void PlainRead(benchmark::State& state) {
  const std::string path = Library(static_cast<int>(state.range(0))) + libraryFileName;
  std::vector<char> block(64 * 1024);
  for (auto _ : state) {
    std::ifstream in(path, std::ios::binary);
    std::size_t total = 0;
    while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0) {
      total += static_cast<std::size_t>(in.gcount());
    }
    benchmark::DoNotOptimize(total);
  }
  SetBytes(state, path);
}

void SaveDiscRecord(benchmark::State& state) {
  const std::string& directory = Library(static_cast<int>(state.range(0)));
  // Saving a disc of the library keeps its size: the record moves to the end.
  std::mt19937 random(static_cast<unsigned>(state.range(0)));
  const DiscRecord known = RealisticDisc(random);
  for (auto _ : state) {
    const SaveResult result = SaveLibrary(directory, known);
    if (!result.status.Ok() || result.damage) state.SkipWithError("the save failed");
  }
  SetBytes(state, directory + libraryFileName);
}

void CopyFile(benchmark::State& state) {
  const std::string& directory = Library(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::filesystem::copy_file(directory + libraryFileName, directory + "COPY.CDS",
                               std::filesystem::copy_options::overwrite_existing);
  }
  SetBytes(state, directory + libraryFileName);
}

// The copy flushed to the disk where it stands, over the last one.
void CopyFileToDisk(benchmark::State& state) {
  const std::string& directory = Library(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::filesystem::copy_file(directory + libraryFileName, directory + "COPY.CDS",
                               std::filesystem::copy_options::overwrite_existing);
    win::FileOpenResult copy = win::File::Open(directory + "COPY.CDS", win::File::Access::ReadWrite);
    if (!copy.file || copy.file->Sync() != 0 || copy.file->Close() != 0) state.SkipWithError("the copy failed");
  }
  SetBytes(state, directory + libraryFileName);
}

// One durable write of the file: the least a save that survives a crash can
// do, copied under a new name, flushed to the disk, renamed over the old copy
// and the directory flushed, as the save does with the new library.
void CopyFileDurably(benchmark::State& state) {
  const std::string& directory = Library(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::filesystem::copy_file(directory + libraryFileName, directory + "COPY.NEW",
                               std::filesystem::copy_options::overwrite_existing);
    win::FileOpenResult copy = win::File::Open(directory + "COPY.NEW", win::File::Access::ReadWrite);
    if (!copy.file || copy.file->Sync() != 0 || copy.file->Close() != 0 ||
        win::RenameFile(directory + "COPY.NEW", directory + "COPY.CDS") != 0 || win::SyncDirectory(directory) != 0) {
      state.SkipWithError("the copy failed");
    }
  }
  SetBytes(state, directory + libraryFileName);
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
  for (const int discs : sizes) benchmark->Arg(discs);
  benchmark->Unit(benchmark::kMillisecond)->Repetitions(3);
}

BENCHMARK(LookupUnknownDisc)->Apply(Sizes);
BENCHMARK(PlainRead)->Apply(Sizes);
BENCHMARK(SaveDiscRecord)->Apply(Sizes);
BENCHMARK(CopyFile)->Apply(Sizes);
BENCHMARK(CopyFileToDisk)->Apply(Sizes);
BENCHMARK(CopyFileDurably)->Apply(Sizes);

// Keeps the best time of every benchmark over its repetitions, for the
// ratios: processor time for the scans, which only compute, and real time for
// the saves and copies, which wait for the disk. The best of three is the one
// that other work on a shared machine disturbed least.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration) continue;
      const std::string name = run.run_name.function_name + "/" + run.run_name.args;
      const bool computes = name.rfind("Lookup", 0) == 0 || name.rfind("PlainRead", 0) == 0;
      const double time = computes ? run.GetAdjustedCPUTime() : run.GetAdjustedRealTime();
      const auto [entry, fresh] = times.emplace(name, time);
      if (!fresh) entry->second = std::min(entry->second, time);
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
};

// Prints measured/base at `discs` against `goal`; a goal of 0 shows the ratio
// for comparison only.
void PrintRatio(const RatioReporter& reporter, const char* what, const std::string& measured, const std::string& base,
                int discs, double goal) {
  std::string suffix = "/";
  suffix += std::to_string(discs);
  const auto a = reporter.times.find(measured + suffix);
  const auto b = reporter.times.find(base + suffix);
  if (a == reporter.times.end() || b == reporter.times.end() || b->second <= 0) return;
  const double ratio = a->second / b->second;
  if (goal <= 0) {
    std::printf("%-28s %7d discs: %5.2fx\n", what, discs, ratio);
    return;
  }
  std::printf("%-28s %7d discs: %5.2fx (goal %.1fx) %s\n", what, discs, ratio, goal, ratio <= goal ? "met" : "MISSED");
}

}  // namespace

// Every allocation goes through here, with its size kept in front of it.
void* operator new(std::size_t size) {
  auto* block = static_cast<std::size_t*>(std::malloc(size + sizeof(std::max_align_t)));
  if (block == nullptr) throw std::bad_alloc();
  *block = size;
  heapInUse += size;
  heapPeak = std::max(heapPeak, heapInUse);
  return reinterpret_cast<char*>(block) + sizeof(std::max_align_t);
}
void operator delete(void* pointer) noexcept {
  if (pointer == nullptr) return;
  auto* block = reinterpret_cast<std::size_t*>(static_cast<char*>(pointer) - sizeof(std::max_align_t));
  heapInUse -= *block;
  std::free(block);
}
void operator delete(void* pointer, std::size_t) noexcept { operator delete(pointer); }
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete[](void* pointer) noexcept { operator delete(pointer); }
void operator delete[](void* pointer, std::size_t) noexcept { operator delete(pointer); }

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n");
  for (const int discs : sizes) {
    PrintRatio(reporter, "lookup scan / buffered read", "LookupUnknownDisc", "PlainRead", discs, 1.5);
  }
  for (const int discs : sizes) {
    PrintRatio(reporter, "save / durable copy", "SaveDiscRecord", "CopyFileDurably", discs, 1.5);
  }
  for (const int discs : sizes) {
    PrintRatio(reporter, "save / copy flushed in place", "SaveDiscRecord", "CopyFileToDisk", discs, 0);
  }
  for (const int discs : sizes) PrintRatio(reporter, "save / plain file copy", "SaveDiscRecord", "CopyFile", discs, 0);
  for (const int discs : sizes) std::filesystem::remove_all(Directory(discs));
  benchmark::Shutdown();
  return 0;
}
