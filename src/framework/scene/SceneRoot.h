#pragma once
#include <string>

#include "engine/core/Component.h"

namespace hh::fw {

/// Marks a root object built from a scene asset, so unloading finds exactly that scene's objects even after
/// they were moved in the hierarchy.
class SceneRoot final : public Component {
public:
    explicit SceneRoot(std::string sceneAssetName) : m_SceneAssetName(std::move(sceneAssetName)) {}

    const std::string& SceneAssetName() const { return m_SceneAssetName; }

private:
    std::string m_SceneAssetName;
};

} // namespace hh::fw
