#pragma once
#include <string>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"

namespace hh {

// Typed reads of component properties. A missing key leaves `out` as it is; a present key of the wrong shape, or a
// number beyond ±1e6 (no coordinate or size in a level comes near it), fails with the file and JSON path of the key.
Status ReadProperty(const nlohmann::json& properties, std::string_view key, float& out, const LoadContext& at);
Status ReadProperty(const nlohmann::json& properties, std::string_view key, int& out, const LoadContext& at);
Status ReadProperty(const nlohmann::json& properties, std::string_view key, bool& out, const LoadContext& at);
Status ReadProperty(const nlohmann::json& properties, std::string_view key, std::string& out, const LoadContext& at);
Status ReadProperty(const nlohmann::json& properties, std::string_view key, glm::vec2& out, const LoadContext& at);
Status ReadProperty(const nlohmann::json& properties, std::string_view key, glm::vec3& out, const LoadContext& at);
/// Colours: "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] in 0..1.
Status ReadColor(const nlohmann::json& properties, std::string_view key, glm::vec4& out, const LoadContext& at);
/// Rotations: Euler degrees [x, y, z] or a quaternion {"x","y","z","w"}.
Status ReadRotation(const nlohmann::json& properties, std::string_view key, glm::quat& out, const LoadContext& at);
/// Fails when the properties hold a key not in `known` ("type" is always allowed): catches typos in assets.
Status RejectUnknownKeys(const nlohmann::json& properties, std::initializer_list<std::string_view> known,
                         const LoadContext& at);

} // namespace hh
