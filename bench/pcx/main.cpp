// The decoder benchmark: RETURNPCX against FreeImage, SDL2_image and Pillow on
// four generated pictures, each timed by processor time from the file's path
// to a contiguous bottom-up block of 8-bit indices. After the runs it prints,
// for every picture, the ratio of the library's pixel rate to the fastest
// peer's; the goal is at least 3.

#include "bench/pcx/BenchPictures.h"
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

constexpr double kGoalRatio = 3.0;
// The whole set runs several rounds, each benchmark a few repetitions a round,
// so that a burst of other work on the machine cannot spoil all the runs of
// one decoder on one picture.
constexpr int kRounds = 3;
constexpr int kRepetitions = 2;

struct BenchFile {
    std::string name;
    std::string path;
    std::size_t pixels = 0;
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
    const Picture pictures[] = {pcxbench::SkinPicture(), pcxbench::PhotoPicture(), pcxbench::FlatPicture(),
                                pcxbench::MixedPicture()};
    for (const Picture& picture : pictures) {
        const auto bytes = pcx::EncodePcx(picture.indices, picture.width, picture.height, picture.palette);
        const std::filesystem::path path = folder / (std::to_string(files.size()) + ".pcx");
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        files.push_back({picture.name, path.string(), picture.indices.size()});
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

double Rate(std::size_t pixels, double nanoseconds) { return static_cast<double>(pixels) / nanoseconds * 1e3; }

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    FreeImage_Initialise(FALSE);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("pcxbench-" + std::to_string(::getpid()));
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
    }

    CapturingReporter reporter;
    for (int round = 0; round < kRounds; ++round) benchmark::RunSpecifiedBenchmarks(&reporter);

    std::vector<std::string> paths;
    for (const BenchFile& file : files) paths.push_back(file.path);
    const std::vector<pcxbench::PillowTiming> pillow = pcxbench::TimeWithPillow(paths);

    std::printf("\n%-16s %10s %10s %10s %10s   %s\n", "Mpixels/s", "pictload", "FreeImage", "SDL2_image", "Pillow",
                "ratio to the fastest peer");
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
        allMet = allMet && ratio >= kGoalRatio;
        std::printf("%-16s %10.0f %10.0f %10.0f %10.0f   %.2fx%s\n", file.name.c_str(), ours, freeImage, sdl, pillowRate,
                    ratio, ratio >= kGoalRatio ? "" : "  (below the goal of 3x)");
    }
    std::printf("%s\n", allMet ? "goal met on every picture measured" : "goal NOT met on every picture");

    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    FreeImage_DeInitialise();
    benchmark::Shutdown();
    return 0;
}
