#pragma once
#include <memory>
#include <string>
#include <vector>

namespace hh {
class WorldLabel;
}

namespace hh::game {

class BatteryData;
class Map;
class PlayerData;

/// The words on the map that tell a newcomer what a place needs: under the battery pad's name that a partner comes
/// first while there is no battery, and at the front of each weight area what its weights weigh, or the strength
/// they need while they are too heavy. (The next-level pad's bubble on the main form says the strength it needs.)
/// Each is a label the level's template places ("Hint" under the battery pad, "Need" under each weight area); a
/// missing one is left out.
class ZoneHints {
public:
    /// Takes the labels of the map and the records they speak of; the map's spawners must have their records.
    void SetUp(Map& map, std::shared_ptr<const PlayerData> player, std::shared_ptr<const BatteryData> battery);
    /// Writes every label from the records now; a label whose text is already right is left alone.
    void Update();

    /// "Unlock a partner first" while there is no battery (the first partner brings it), else nothing.
    static std::string BatteryHint(const BatteryData& battery);
    /// "Weighs 8" for a weight the player can drag with nothing else, else "Needs 17 strength".
    static std::string WeightHint(const PlayerData& player, int64_t mass);

    WorldLabel* BatteryLabel() const { return m_Battery; }
    /// The weight areas' labels with their weights' mass, in the map's spawner order.
    struct AreaLabel {
        WorldLabel* label = nullptr;
        int64_t mass = 0;
    };
    const std::vector<AreaLabel>& AreaLabels() const { return m_Areas; }

private:
    std::shared_ptr<const PlayerData> m_Player;
    std::shared_ptr<const BatteryData> m_BatteryData;
    WorldLabel* m_Battery = nullptr;
    std::vector<AreaLabel> m_Areas;
};

} // namespace hh::game
