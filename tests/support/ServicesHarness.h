#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Result.h"
#include "services/core/ServicesSettings.h"
#include "support/CurrentServices.h"
#include "support/TempDir.h"

namespace hh {
class World;
}

namespace hh::services {
class QuorvelManager;
}

namespace hh::test {

/// A world with the publisher layer booted from the shipped root template and a configuration made of the shipped
/// asset plus the test's changes, in a temp data dir. Restart() is a new run on the same data dir.
class ServicesHarness {
public:
    /// `config` is merged into the shipped configuration with the publisher's test profile laid over it
    /// (interstitials, a banner and long rewarded ads, as the ad tests expect); the mediation stand-in answers at
    /// once and always fills unless the patch says otherwise.
    explicit ServicesHarness(nlohmann::json config = nlohmann::json::object());
    /// Picks the configuration as shipped (the desktop's), without the test profile.
    struct AsShipped {};
    ServicesHarness(AsShipped, nlohmann::json config = nlohmann::json::object());
    ~ServicesHarness();
    ServicesHarness(const ServicesHarness&) = delete;
    ServicesHarness& operator=(const ServicesHarness&) = delete;

    /// Builds the root; the run's first frame has not been ticked yet.
    Status Boot();
    /// Ends the run (quit notifications, then teardown) and boots a new one on the same data dir.
    Status Restart();
    void Shutdown();

    /// Ticks frames of `dt` seconds each.
    void Frames(int count, float dt = 1.0f / 60.0f);
    /// Ticks 1/60 s frames until `seconds` have passed.
    void Seconds(float seconds);

    World& GetWorld() { return *m_World; }
    services::QuorvelManager& Root();
    services::ServicesContext& Services() { return m_Services.context; }
    services::ServicesSettings& Settings() { return m_Settings; }
    const std::filesystem::path& DataDir() const { return m_DataDir; }
    /// The JSON objects of a JSON-lines file in the data dir ("analytics.jsonl").
    std::vector<nlohmann::json> JsonLines(const std::string& fileName) const;
    /// Names of the events in a JSON-lines file.
    std::vector<std::string> EventNames(const std::string& fileName) const;

private:
    /// A profile's name among the shipped ones; empty for none.
    struct Profile {
        const char* name;
    };
    ServicesHarness(nlohmann::json config, Profile profile);

    TempDir m_Dir;
    std::filesystem::path m_DataDir;
    services::ServicesSettings m_Settings;
    CurrentServices m_Services;
    std::unique_ptr<World> m_World;
};

} // namespace hh::test
