// The decoder benchmark: RETURNPCX against FreeImage, SDL2_image and Pillow on
// four generated pictures, each timed by processor time from the file's path
// to a contiguous bottom-up block of 8-bit indices. All of them, Pillow
// included, run in interleaved rounds, and each keeps its best time over the
// rounds. Beside them the benchmark times what bounds a decode from below:
// reading the file through a buffer of 8,192 bytes, and one copy of the
// decoded block. After the rounds it prints, for every picture, the ratio of
// the library's pixel rate to the fastest peer's against its goal (5x, 10x on
// the flat picture), where the library's time goes, and its ratio to its own
// floor (the file read plus one copy of the block).

#include "bench/pcx/BenchPictures.h"
#include "bench/pcx/Bounds.h"
#include "bench/pcx/PeerDecoders.h"
#include "tools/pcxenc/PcxEncoder.h"

#include <FreeImage.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

namespace {

using pcxbench::Picture;

// The whole set runs several rounds, Pillow's loop in each of them, so that a
// burst of other work on the machine cannot spoil all the runs of one decoder
// on one picture.
constexpr int kRounds = 5;
constexpr int kRepetitions = 1;

struct BenchFile {
    std::string name;
    std::string path;
    std::size_t pixels = 0;
    std::size_t fileBytes = 0;
    double goal = 0;  // the ratio to the fastest peer to reach
};

// Keeps each benchmark's best processor time per iteration over all its runs,
// in nanoseconds, by name. Every decoder, Pillow included, is compared by its
// best processor time (user and system) over several runs, since other work
// on a shared machine only ever slows a run down, and wall time would count
// the time the decoder waited for the processor.
class CapturingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                const std::string& name = run.run_name.function_name;
                const double time = run.cpu_accumulated_time * 1e9 / static_cast<double>(run.iterations);
                const auto found = nanoseconds.find(name);
                if (found == nanoseconds.end() || time < found->second) nanoseconds[name] = time;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> nanoseconds;
};

std::vector<BenchFile> WriteFiles(const std::filesystem::path& folder) {
    std::vector<BenchFile> files;
    const struct {
        Picture picture;
        double goal;
    } goals[] = {{pcxbench::SkinPicture(), 5.0},
                 {pcxbench::PhotoPicture(), 5.0},
                 {pcxbench::FlatPicture(), 10.0},
                 {pcxbench::MixedPicture(), 5.0}};
    for (const auto& [picture, goal] : goals) {
        const auto bytes = pcx::EncodePcx(picture.indices, picture.width, picture.height, picture.palette);
        const std::filesystem::path path = folder / (std::to_string(files.size()) + ".pcx");
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        files.push_back({picture.name, path.string(), picture.indices.size(), bytes.size(), goal});
        std::printf("%-16s %8zu bytes, %.2f code bytes a pixel\n", picture.name.c_str(), bytes.size(),
                    static_cast<double>(bytes.size() - 897) / static_cast<double>(picture.indices.size()));
    }
    return files;
}

// A peer that decodes a picture differently is left out of that picture's
// comparison, with a note.
bool Agrees(const char* peer, const BenchFile& file, const std::vector<std::uint8_t>& ours,
            const std::vector<std::uint8_t>& theirs) {
    if (theirs == ours) return true;
    std::printf("note: %s decodes %s differently; it is left out there\n", peer, file.name.c_str());
    return false;
}

using Timed = bool (*)(const std::string&) noexcept;

void Register(const std::string& decoder, const BenchFile& file, Timed timed) {
    benchmark::RegisterBenchmark((decoder + "/" + file.name).c_str(),
                                 [path = file.path, pixels = file.pixels, timed](benchmark::State& state) {
                                     for (auto _ : state) {
                                         if (!timed(path)) {
                                             state.SkipWithError("decode failed");
                                             break;
                                         }
                                     }
                                     state.counters["pixels/s"] = benchmark::Counter(
                                         static_cast<double>(pixels), benchmark::Counter::kIsIterationInvariantRate);
                                 })
        ->Unit(benchmark::kMicrosecond)
        ->MinTime(0.2)
        ->Repetitions(kRepetitions);
}

// The two bounds of a picture: its file read 8,192 bytes at a time, and one
// copy of a block of its decoded size.
void RegisterBounds(const BenchFile& file) {
    benchmark::RegisterBenchmark(("file read/" + file.name).c_str(),
                                 [path = file.path](benchmark::State& state) {
                                     for (auto _ : state) {
                                         if (!pcxbench::TimedFileRead(path)) {
                                             state.SkipWithError("open failed");
                                             break;
                                         }
                                     }
                                 })
        ->Unit(benchmark::kMicrosecond)
        ->MinTime(0.1)
        ->Repetitions(kRepetitions);
    benchmark::RegisterBenchmark(("block copy/" + file.name).c_str(),
                                 [pixels = file.pixels](benchmark::State& state) {
                                     pcxbench::BlockCopy copy(pixels);
                                     for (auto _ : state) copy.Copy();
                                 })
        ->Unit(benchmark::kMicrosecond)
        ->MinTime(0.1)
        ->Repetitions(kRepetitions);
}

void KeepBest(std::vector<pcxbench::PillowTiming>& best, const std::vector<pcxbench::PillowTiming>& round) {
    for (std::size_t i = 0; i < best.size(); ++i) {
        if (!round[i].ok) continue;
        if (!best[i].ok || round[i].nanosecondsPerDecode < best[i].nanosecondsPerDecode) best[i] = round[i];
    }
}

double Rate(std::size_t pixels, double nanoseconds) { return static_cast<double>(pixels) / nanoseconds * 1e3; }

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    FreeImage_Initialise(FALSE);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("pcxbench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::vector<BenchFile> files = WriteFiles(folder);

    std::vector<bool> freeImageAgrees;
    std::vector<bool> sdlAgrees;
    std::vector<std::uint64_t> digests;
    for (const BenchFile& file : files) {
        const auto ours = pcxbench::BlockFromPictload(file.path);
        digests.push_back(pcxbench::Digest(ours));
        freeImageAgrees.push_back(Agrees("FreeImage", file, ours, pcxbench::BlockFromFreeImage(file.path)));
        sdlAgrees.push_back(Agrees("SDL2_image", file, ours, pcxbench::BlockFromSdlImage(file.path)));
        Register("pictload", file, pcxbench::TimedPictload);
        Register("FreeImage", file, pcxbench::TimedFreeImage);
        Register("SDL2_image", file, pcxbench::TimedSdlImage);
        RegisterBounds(file);
    }

    std::vector<std::string> paths;
    for (const BenchFile& file : files) paths.push_back(file.path);
    CapturingReporter reporter;
    std::vector<pcxbench::PillowTiming> pillow(files.size());
    for (int round = 0; round < kRounds; ++round) {
        benchmark::RunSpecifiedBenchmarks(&reporter);
        KeepBest(pillow, pcxbench::TimeWithPillow(paths, 1));
    }

    std::printf("\n%-16s %10s %10s %10s %10s   %s\n", "Mpixels/s", "pictload", "FreeImage", "SDL2_image", "Pillow",
                "ratio to the fastest peer (goal)");
    bool allMet = true;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const BenchFile& file = files[i];
        auto rate = [&](const std::string& decoder) {
            const auto found = reporter.nanoseconds.find(decoder + "/" + file.name);
            return found == reporter.nanoseconds.end() ? 0.0 : Rate(file.pixels, found->second);
        };
        const double ours = rate("pictload");
        const double freeImage = freeImageAgrees[i] ? rate("FreeImage") : 0.0;
        const double sdl = sdlAgrees[i] ? rate("SDL2_image") : 0.0;
        double pillowRate = 0.0;
        if (pillow[i].ok && pillow[i].digest == digests[i]) {
            pillowRate = Rate(file.pixels, pillow[i].nanosecondsPerDecode);
        } else if (pillow[i].ok) {
            std::printf("note: Pillow decodes %s differently; it is left out there\n", file.name.c_str());
        }
        const double fastest = std::max({freeImage, sdl, pillowRate});
        if (ours == 0.0 || fastest == 0.0) {
            std::printf("%-16s not measured (filtered out or no peer agreed)\n", file.name.c_str());
            allMet = false;
            continue;
        }
        const double ratio = ours / fastest;
        allMet = allMet && ratio >= file.goal;
        std::printf("%-16s %10.0f %10.0f %10.0f %10.0f   %.2fx (%.0fx)%s\n", file.name.c_str(), ours, freeImage, sdl,
                    pillowRate, ratio, file.goal, ratio >= file.goal ? "" : "  below the goal");
    }
    std::printf("%s\n", allMet ? "goal met on every picture measured" : "goal NOT met on every picture");

    // Where the library's time goes: the share of a decode that reading the
    // file alone takes, and one copy of the block. Those two together are the
    // picture's floor, and its ratio to the floor is what is left to gain.
    std::printf("\n%-16s %11s %11s %11s %13s %10s %10s\n", "microseconds", "pictload", "file read", "block copy",
                "file bytes/ns", "the rest", "x floor");
    for (const BenchFile& file : files) {
        auto micros = [&](const std::string& what) {
            const auto found = reporter.nanoseconds.find(what + "/" + file.name);
            return found == reporter.nanoseconds.end() ? 0.0 : found->second / 1e3;
        };
        const double ours = micros("pictload");
        const double read = micros("file read");
        const double copy = micros("block copy");
        const double floor = read + copy;
        std::printf("%-16s %11.1f %11.1f %11.1f %13.2f %10.1f %9.2fx\n", file.name.c_str(), ours, read, copy,
                    ours > 0 ? static_cast<double>(file.fileBytes) / (ours * 1e3) : 0.0, ours - floor,
                    floor > 0 ? ours / floor : 0.0);
    }

    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    FreeImage_DeInitialise();
    benchmark::Shutdown();
    return 0;
}
