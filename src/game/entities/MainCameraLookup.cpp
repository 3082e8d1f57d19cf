#include "game/entities/MainCameraLookup.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SceneCamera.h"

namespace hh::game {

SceneCamera* FindMainCamera(const World& world) {
    // Scenes keep their camera near the top, so the walk usually stops after a few roots.
    SceneCamera* first = nullptr;
    std::vector<SceneCamera*> cameras;
    for (GameObject* root : world.Roots()) {
        cameras.clear();
        root->GetComponentsInChildren(cameras);
        for (SceneCamera* camera : cameras) {
            if (camera->IsMain())
                return camera;
            if (!first)
                first = camera;
        }
    }
    return first;
}

} // namespace hh::game
