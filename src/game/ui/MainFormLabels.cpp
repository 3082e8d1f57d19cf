/*
 * Small helpers that switch UI objects, find and write labels, and read the player's totals.
 * SetActive, ShowVariant and SetChildLabel accept null objects, so a control left out of the
 * template needs no check at the call; FindChildLabel and FirstLabel need a real object.
 */
#include "game/ui/MainFormLabels.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/common/GameEntry.h"
#include "game/data/PlayerData.h"
#include "game/data/UserGameDataComponent.h"

namespace hh::game {

void SetActive(GameObject* object, bool active) {
    if (object && object->ActiveSelf() != active)
        object->SetActive(active);
}

// No value hides both variants, true shows only the first and false only the second.
void ShowVariant(GameObject* enabled, GameObject* disabled, std::optional<bool> affordable) {
    SetActive(enabled, affordable.value_or(false));
    SetActive(disabled, affordable && !*affordable);
}

Text* FindChildLabel(GameObject& object, std::string_view name) {
    std::vector<Text*> labels;
    object.GetComponentsInChildren<Text>(labels, true);
    // When several labels share the name, the first one collected wins.
    for (Text* label : labels)
        if (label->Owner().Name() == name)
            return label;
    return nullptr;
}

void SetChildLabel(GameObject* object, std::string_view name, const std::string& text) {
    if (Text* label = object ? FindChildLabel(*object, name) : nullptr)
        label->SetText(text);
}

Text* FirstLabel(GameObject& object) { return object.GetComponentInChildren<Text>(true); }

int64_t SavedPower(const PlayerData* player) {
    // The saved game takes precedence over the record; with neither, the total reads 0.
    if (const UserGameDataComponent* saved = GameEntry::UserGameData())
        return saved->GetPower();
    return player ? player->Power() : 0;
}

int64_t SavedStrength(const PlayerData* player) {
    if (const UserGameDataComponent* saved = GameEntry::UserGameData())
        return saved->GetStrength();
    return player ? player->Strength() : 0;
}

} // namespace hh::game
