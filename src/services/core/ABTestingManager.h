#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/core/BaseManager.h"

namespace hh::services {

/// The player's A/B sample: drawn once per installation among "control" and the configured variants, each with
/// the same chance, and stored with the configuration's version in front ("1-control").
class ABTestingManager : public BaseManager {
public:
    /// The player's sample, drawing and storing it on first use; a developer build may force another one.
    const std::string& GetPlayerSample();
    /// Stores the sample; none deletes the stored one.
    void SetSample(const std::optional<std::string>& sample);
    std::string GetSample() const;
    bool IsSample() const;
    /// The sample as stored: "<version>-<trimmed sample>", or only trimmed when `allVersion`.
    std::string ConvertSample(std::string_view sample, bool allVersion) const;
    /// "control" and every configured variant, converted; empty when no variant is configured.
    std::vector<std::string> GetABSamples() const;
    float GetABPercent() const;
    /// Draws and stores a sample unless one is stored; `draw` in [0, 1] picks it (a uniform draw by default).
    void GenerateSample(std::optional<float> draw = std::nullopt);
    bool IsPlayerSample(std::string_view name);
    bool IsPlayerSampleContains(std::string_view name);

protected:
    void Awake() override;
    void Start() override;

private:
    std::map<std::string, bool, std::less<>> _results;
    std::optional<std::string> _sample;
};

} // namespace hh::services
