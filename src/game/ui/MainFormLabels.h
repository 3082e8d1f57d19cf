#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hh {
class GameObject;
class Text;
} // namespace hh

namespace hh::game {

class PlayerData;

/// Activates or deactivates an object the template may have left out.
void SetActive(GameObject* object, bool active);
/// Of a button's two variants, the enabled one when the price is covered, else the disabled one; neither for none.
void ShowVariant(GameObject* enabled, GameObject* disabled, std::optional<bool> affordable);
/// The label on the object named `name` among the object's descendants, inactive ones included; null for none.
Text* FindChildLabel(GameObject& object, std::string_view name);
/// Writes the named child label of the object, when both exist.
void SetChildLabel(GameObject* object, std::string_view name, const std::string& text);
/// The first label of the object or among its descendants, inactive ones included.
Text* FirstLabel(GameObject& object);
/// Power and Strength as saved; the record stands in when no saved game is installed.
int64_t SavedPower(const PlayerData* player);
int64_t SavedStrength(const PlayerData* player);

} // namespace hh::game
