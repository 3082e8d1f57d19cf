#include "game/entities/MainCameraLookup.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SceneCamera.h"

namespace hh::game {

SceneCamera* FindMainCamera(const World& world) {
    SceneCamera* first = nullptr;
    for (GameObject* root : world.Roots()) {
        std::vector<SceneCamera*> cameras;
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
