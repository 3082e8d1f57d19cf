#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Result.h"

namespace hh {

class GameObject;
class World;

/// Objects described in JSON: a template has one root object, a scene file {"objects": [...]} has several.
/// An object is {"name", "active", "layer", "position", "rotation", "scale", "components": [{"type", ...}],
/// "children": [...]}; components are built through the world's component registry.
class ObjectTemplate {
public:
    static Result<ObjectTemplate> Load(const std::filesystem::path& file);
    static Result<ObjectTemplate> Parse(std::string_view text, std::string fileName);

    const std::string& FileName() const { return m_FileName; }
    size_t RootCount() const { return m_Roots.size(); }

    /// Builds the first root under the parent. Components wake only once the whole tree and its links exist;
    /// on any error nothing stays in the world.
    Result<GameObject*> Instantiate(World& world, GameObject* parent = nullptr) const;
    /// Builds every root (a scene).
    Result<std::vector<GameObject*>> InstantiateAll(World& world, GameObject* parent = nullptr) const;

private:
    std::string m_FileName;
    std::vector<nlohmann::json> m_Roots;
    std::string m_RootsPath; ///< JSON path of the roots array ("" for a single-object template)
};

} // namespace hh
