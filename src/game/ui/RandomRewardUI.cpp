/*
 * Starts two endless animations, the glow's turn and the popup's pulse, and switches the popup's
 * object on and off. Awake sets both up once; Show and Dismiss touch only the active state, so
 * showing the popup again adds no second tween. Without a tween manager the popup still shows and
 * hides, but stands still.
 */
#include "game/ui/RandomRewardUI.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "game/common/GameEntry.h"

namespace hh::game {

void RandomRewardUI::Awake() {
    TweenManager* tweens = GameEntry::Tweens();
    if (!tweens)
        return;
    if (Transform* glow = glowTransform) {
        // A whole turn each loop, beyond what a rotation between two orientations could express.
        tweens
            ->To<float>([] { return 0.0f; },
                        [glow](float degrees) {
                            // 360 degrees is the same orientation as 0, so the restart every 2
                            // seconds shows no jump.
                            glow->SetLocalRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f)));
                        },
                        360.0f, GlowTurnDuration)
            .SetEase(Ease::Linear)
            .SetLoops(-1, LoopType::Restart)
            .SetTarget(glow);
    }
    Transform& popup = GetTransform();
    tweens
        ->To<glm::vec3>([&popup] { return popup.LocalScale(); }, [&popup](glm::vec3 s) { popup.SetLocalScale(s); },
                        glm::vec3(PulseScale), PulseDuration)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo)
        .SetTarget(&popup);
}

void RandomRewardUI::Show() { Owner().SetActive(true); }

void RandomRewardUI::Dismiss() { Owner().SetActive(false); }

} // namespace hh::game
