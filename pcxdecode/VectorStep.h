#pragma once

// Which vector step the decoder's hot loop takes. The widest one the
// processor has is the default; the environment setting PICTLOAD_VECTORS
// ("avx512", "avx2" or "none") narrows it, so that the narrower paths of
// machines without those units can be run and compared on any machine. A
// setting never widens the step beyond what the processor has.

#include <string_view>

namespace pictload {

enum class VectorStep { kNone, kChunks, kWide };

inline constexpr const char* kVectorStepSetting = "PICTLOAD_VECTORS";

// The step for the setting's value (nullptr when unset) and what the
// processor offers. An unknown value counts as unset.
[[nodiscard]] constexpr VectorStep ChooseVectorStep(const char* setting, bool wideAvailable,
                                                    bool chunksAvailable) noexcept {
    const VectorStep best =
        wideAvailable ? VectorStep::kWide : (chunksAvailable ? VectorStep::kChunks : VectorStep::kNone);
    if (setting == nullptr) return best;
    const std::string_view value = setting;
    if (value == "none") return VectorStep::kNone;
    if (value == "avx2") return best == VectorStep::kNone ? VectorStep::kNone : VectorStep::kChunks;
    return best;
}

// The step for this process, from the setting as it stands now.
[[nodiscard]] VectorStep ChosenVectorStep() noexcept;

}  // namespace pictload
