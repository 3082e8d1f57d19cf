/*
 * Lays a configuration and the shipped root template into a temp resources folder, then boots the
 * services layer against them in a world of its own. The constructors only prepare files and
 * settings; Boot makes the world that Frames, Seconds and GetWorld dereference, so it has to come
 * first. Shutdown drops the world but keeps the data dir, which lets Restart continue on the same
 * files and JsonLines read what a run left behind.
 */
#include "support/ServicesHarness.h"

#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/JsonFile.h"
#include "engine/core/World.h"
#include "engine/ui/UiComponents.h"
#include "services/core/QuorvelBootstrapper.h"
#include "services/core/QuorvelManager.h"

namespace hh::test {

ServicesHarness::ServicesHarness(nlohmann::json config) : ServicesHarness(std::move(config), Profile{"publisher-test"}) {}

ServicesHarness::ServicesHarness(AsShipped, nlohmann::json config) : ServicesHarness(std::move(config), Profile{""}) {}

ServicesHarness::ServicesHarness(nlohmann::json config, Profile profile) : m_DataDir(m_Dir / "data") {
    const std::filesystem::path shipped = std::filesystem::path(HH_TEST_ASSETS) / "Resources";
    auto base = LoadJsonFile(shipped / "QuorvelConfigData.json");
    // A base asset that does not load leaves an empty object to merge into, whereas a missing
    // profile fails the test below.
    nlohmann::json merged = base ? *base : nlohmann::json::object();
    // AsShipped passes an empty name, which skips the profile patch.
    if (*profile.name) {
        auto patch = LoadJsonFile(shipped / "QuorvelConfigProfiles" / (std::string(profile.name) + ".json"));
        EXPECT_TRUE(patch) << profile.name << ": " << patch.ErrorMessage();
        if (patch)
            merged.merge_patch(*patch);
    }
    // Set after the profile and before the test's patch, so the test has the last word. A config
    // of {"mediationSdk": {"fillRate": 0}} changes that one key and keeps both latencies, because
    // a merge patch descends into objects; a null in it removes the key.
    merged["mediationSdk"]["initLatency"] = 0;
    merged["mediationSdk"]["loadLatency"] = 0.1;
    merged["mediationSdk"]["fillRate"] = 1;
    merged.merge_patch(config);
    const std::filesystem::path resources = m_Dir / "Resources";
    WriteFile(resources / "QuorvelConfigData.json", merged.dump(2));
    WriteFile(resources / "QuorvelManager.json", ReadFile(shipped / "QuorvelManager.json"));
    m_Settings.resourcesRoot = resources;
    m_Settings.dataDir = m_DataDir;
    m_Settings.appVersion = "1.4";
    m_Settings.testBuild = true;
    m_Settings.headless = true;
    m_Settings.systemLanguage = "English";
}

ServicesHarness::~ServicesHarness() { Shutdown(); }

Status ServicesHarness::Boot() {
    m_World = std::make_unique<World>();
    RegisterUiComponents(m_World->Registry());
    return services::QuorvelBootstrapper::ExecuteQuorvelManager(m_Services.context, *m_World, m_Settings);
}

void ServicesHarness::Shutdown() {
    // Lets the destructor follow an explicit Shutdown, and Restart come before any Boot, without
    // touching a world that is not there.
    if (!m_World)
        return;
    // A harness replaced by a new one ends after the new one began: its layer tears down in its own context.
    const services::ServicesContext::Scope tearingDown(m_Services.context);
    // Quit goes out while the world still exists, so its objects hear of it before they are
    // destroyed.
    m_World->SendApplicationQuit();
    m_World.reset();
}

Status ServicesHarness::Restart() {
    Shutdown();
    return Boot();
}

services::QuorvelManager& ServicesHarness::Root() { return *services::QuorvelManager::instance(); }

void ServicesHarness::Frames(int count, float dt) {
    for (int i = 0; i < count; ++i)
        m_World->Tick(dt);
}

// Rounds to whole frames: 0.1 s is 6 + 0.5, cut to 6 frames. Without the half, a product just
// under a whole number would lose a frame.
void ServicesHarness::Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

std::vector<nlohmann::json> ServicesHarness::JsonLines(const std::string& fileName) const {
    std::vector<nlohmann::json> lines;
    std::ifstream in(m_DataDir / fileName);
    std::string line;
    // A file that does not open yields no lines, and blank lines are skipped; a line that is not
    // valid JSON throws out of parse.
    while (std::getline(in, line))
        if (!line.empty())
            lines.push_back(nlohmann::json::parse(line));
    return lines;
}

std::vector<std::string> ServicesHarness::EventNames(const std::string& fileName) const {
    std::vector<std::string> names;
    for (const auto& line : JsonLines(fileName))
        if (line.contains("event"))
            names.push_back(line["event"].get<std::string>());
    return names;
}

} // namespace hh::test
