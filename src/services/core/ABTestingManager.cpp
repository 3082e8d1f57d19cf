/*
 * Assigns the player to an A/B sample and answers questions about it. GetPlayerSample is the
 * centre: on first use it has GenerateSample draw and store a sample if none is stored, then
 * caches the text in _sample for the rest of the run. Samples carry the configuration's version in
 * front, and comparisons include it, so a sample stored under an older version stays stored but no
 * longer matches.
 */
#include "services/core/ABTestingManager.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "services/core/QuorvelConfig.h"
#include "services/core/QuorvelManager.h"
#include "services/data/QuorvelDataManager.h"

namespace hh::services {
namespace {

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n\f\v";
    const size_t start = text.find_first_not_of(kSpace);
    // Text made only of blanks has no first character to keep; without this exit, npos would be
    // passed to substr, which throws.
    if (start == std::string_view::npos)
        return {};
    return text.substr(start, text.find_last_not_of(kSpace) - start + 1);
}

} // namespace

void ABTestingManager::Awake() { Root()->abTestingManager = this; }

void ABTestingManager::Start() {
    if (Root()->Config().ABDebugLog)
        Log::Info("[AB Testing] : {}", GetPlayerSample());
}

// With version 1, " red " becomes "1-red", or just "red" when allVersion is set.
std::string ABTestingManager::ConvertSample(std::string_view sample, bool allVersion) const {
    if (allVersion)
        return std::string(Trim(sample));
    return fmt::format("{}-{}", Root()->Config().ABVersion, Trim(sample));
}

std::vector<std::string> ABTestingManager::GetABSamples() const {
    const auto& configured = Root()->Config().ABSamples;
    // Without variants there is no test, so not even "control" is listed.
    if (configured.empty())
        return {};
    std::vector<std::string> samples = {ConvertSample("control", false)};
    for (const std::string& sample : configured)
        samples.push_back(ConvertSample(sample, false));
    return samples;
}

float ABTestingManager::GetABPercent() const {
    const size_t count = GetABSamples().size();
    // Two variants plus "control" give 3 samples and a share of 1/3 each; the zero case avoids a
    // division by zero.
    return count == 0 ? 0.0f : 1.0f / static_cast<float>(count);
}

bool ABTestingManager::IsSample() const { return QuorvelDataManager::HasPlayerSample(); }

std::string ABTestingManager::GetSample() const { return QuorvelDataManager::GetPlayerSample(); }

void ABTestingManager::SetSample(const std::optional<std::string>& sample) {
    if (!sample) {
        if (IsSample())
            QuorvelDataManager::DeletePlayerSample();
        return;
    }
    QuorvelDataManager::SetPlayerSample(*sample);
}

void ABTestingManager::GenerateSample(std::optional<float> draw) {
    if (IsSample())
        return;
    const float r = draw ? *draw : Rng().Value();
    const std::vector<std::string> samples = GetABSamples();
    const float percent = GetABPercent();
    std::string pick;
    for (size_t j = 0; j < samples.size(); ++j) {
        // The range from 0 to 1 is cut into equal slices, and the first upper bound above r wins.
        // With 3 samples and r = 0.5, the bound 0.33 fails and 0.67 holds, so index 1 is picked.
        if (r < percent * static_cast<float>(j + 1)) {
            pick = samples[j];
            break;
        }
    }
    // The string converts to an engaged optional, so with no variants an empty sample is stored,
    // not deleted.
    SetSample(pick);
}

const std::string& ABTestingManager::GetPlayerSample() {
    if (_sample)
        return *_sample;
    GenerateSample();
    _sample = GetSample();
    const QuorvelConfig& config = Root()->Config();
    // The forced sample replaces only the cached text; the drawn one remains in storage and
    // returns once forcing is off.
    if (Root()->IsTestBuild() && !config.ABForcedSample.empty())
        _sample = ConvertSample(config.ABForcedSample, false);
    return *_sample;
}

bool ABTestingManager::IsPlayerSample(std::string_view name) {
    // Answers are remembered under the name as passed in, so repeated queries skip the formatting.
    if (auto it = _results.find(name); it != _results.end())
        return it->second;
    const bool result = GetPlayerSample() == ConvertSample(name, false);
    _results.emplace(std::string(name), result);
    return result;
}

bool ABTestingManager::IsPlayerSampleContains(std::string_view name) {
    const std::string& sample = GetPlayerSample();
    const std::string prefix = fmt::format("{}-", Root()->Config().ABVersion);
    // rfind with position 0 is a "starts with" test. With version 1, "1-red_big" contains "red";
    // once the version is 2, the same stored sample gives false.
    return sample.rfind(prefix, 0) == 0 && sample.find(name) != std::string::npos;
}

} // namespace hh::services
