#pragma once
#include <cstdint>
#include <string_view>

#include "engine/core/LayerTable.h"

namespace hh::game::Constant {

/// Load priorities handed to the framework; higher loads first.
namespace AssetPriority {
inline constexpr int ConfigAsset = 100;
inline constexpr int DataTableAsset = 100;
inline constexpr int DictionaryAsset = 100;
inline constexpr int UIFormAsset = 99;
inline constexpr int FontAsset = 50;
inline constexpr int MusicAsset = 20;
inline constexpr int SceneAsset = 0;
inline constexpr int SoundAsset = 30;
inline constexpr int UISoundAsset = 30;
inline constexpr int LevelAsset = 90;
inline constexpr int MyPlayerAsset = 90;
inline constexpr int WeightAsset = 80;
inline constexpr int WeightSummonAsset = 80;
inline constexpr int CableAsset = 80;
inline constexpr int FinishZoneAsset = 80;
inline constexpr int TrainningZoneAsset = 80;
inline constexpr int NormalAsset = 80;
} // namespace AssetPriority

/// Physics layer names and their ids in the engine's layer table. The ids are the current game context's: -1 (no
/// layer) until the boot resolves them into it, outside any context, and for a name the table does not have.
class Layer {
public:
    static constexpr std::string_view DefaultLayerName = "Default";
    static constexpr std::string_view UILayerName = "UI";
    static constexpr std::string_view PlayerLayerName = "Player";
    static constexpr std::string_view WeightLayerName = "Weight";
    static constexpr std::string_view FinishZoneLayerName = "FinishZone";
    static constexpr std::string_view TrainningZoneLayerName = "TrainningZone";
    /// Weights waiting in their spawner's area: they only wait to be touched, so they meet nothing but characters.
    static constexpr std::string_view WaitingWeightLayerName = "WaitingWeight";

    /// Every id of a run.
    struct Ids {
        int defaultLayer = LayerTable::kNone;
        int ui = LayerTable::kNone;
        int player = LayerTable::kNone;
        int weight = LayerTable::kNone;
        int finishZone = LayerTable::kNone;
        int trainningZone = LayerTable::kNone;
        int waitingWeight = LayerTable::kNone;
    };

    /// Looks every id up by name; the boot keeps them in its context once the scene's layers are named.
    static Ids Resolve(const LayerTable& table);

    static int DefaultLayerId() { return Current().defaultLayer; }
    static int UILayerId() { return Current().ui; }
    static int PlayerLayerId() { return Current().player; }
    static int WeightLayerId() { return Current().weight; }
    static int FinishZoneLayerId() { return Current().finishZone; }
    static int TrainningZoneLayerId() { return Current().trainningZone; }
    static int WaitingWeightLayerId() { return Current().waitingWeight; }

private:
    /// The current game context's ids, or no layer for each.
    static const Ids& Current();
};

/// Settings-store keys.
namespace Setting {
inline constexpr std::string_view Language = "Setting.Language";
} // namespace Setting

/// Keys of the save file's "Player" root.
namespace UserGameData {
inline constexpr std::string_view Level = "UserGameData.Level";
inline constexpr std::string_view Strength = "UserGameData.Strength";
inline constexpr std::string_view Power = "UserGameData.Power";
inline constexpr std::string_view GuideStep = "UserGameData.GuideStep";
/// The wall-clock time (seconds since 1970) the game last ran until; partners' earnings while away count from it.
inline constexpr std::string_view LastSeen = "UserGameData.LastSeen";
/// Partners per map, saved under roots "Partner_0" and "Partner_1".
inline constexpr int PartnerCount = 2;
} // namespace UserGameData

/// Keys of the save file's "Partner_<index>" roots.
namespace UserPartnerGameData {
inline constexpr std::string_view Strength = "UserPartnerGameData.Strength";
inline constexpr std::string_view IsUnlocked = "UserPartnerGameData.IsUnlocked";
} // namespace UserPartnerGameData

/// Keys of the save file's "Battery" root.
namespace UserBatteryGameData {
inline constexpr std::string_view Level = "UserBatteryGameData.Level";
inline constexpr std::string_view StoredPower = "UserBatteryGameData.StoredPower";
} // namespace UserBatteryGameData

/// Kinds of reward items (timed power-ups); the reward item table's Type column holds one of them.
namespace RewardItemType {
inline constexpr int64_t MoveSpeed = 1;
inline constexpr int64_t LoadWeights = 2;
inline constexpr int64_t GetPower = 3;
inline constexpr int64_t GetStrength = 4;
inline constexpr int64_t PartnerLevelUp = 5;
} // namespace RewardItemType

} // namespace hh::game::Constant
