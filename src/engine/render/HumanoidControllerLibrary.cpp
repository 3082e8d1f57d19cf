/*
 * Loads and checks animator controllers on first request, then serves the same immutable object
 * from a cache for as long as the library lives.
 */
#include "engine/render/HumanoidControllerLibrary.h"

#include "engine/anim/AnimatorControllerJson.h"
#include "engine/anim/HumanoidAnimation.h"
#include "engine/core/Assert.h"

namespace hh {

Result<std::shared_ptr<const AnimatorController>> HumanoidControllerLibrary::Load(std::string_view assetPath) {
    // The path text is the key as given, so two spellings of one file are loaded separately.
    const std::string key(assetPath);
    if (auto it = m_Loaded.find(key); it != m_Loaded.end())
        return it->second;
    const std::filesystem::path file = m_AssetRoot / key;
    Result<AnimatorController> loaded = LoadAnimatorController(file);
    if (!loaded)
        return loaded.TakeError();
    // Both failure returns come before the cache is filled, so a file that failed is read again on
    // the next request.
    if (Status clips = CheckHumanoidClips(*loaded); !clips)
        return Error{file.string() + ": " + clips.ErrorMessage()};
    auto shared = std::make_shared<const AnimatorController>(std::move(*loaded));
    m_Loaded.emplace(key, shared);
    return std::shared_ptr<const AnimatorController>(shared);
}

std::shared_ptr<const AnimatorController> HumanoidControllerLibrary::StandIdle() {
    // Built on the first call and shared from then on; models keep their own playback state in
    // their Animator.
    static const std::shared_ptr<const AnimatorController> s_StandIdle = [] {
        AnimatorStateDesc idle;
        idle.name = "Idle";
        idle.clip = "idle";
        idle.length = 3.0f;
        AnimatorControllerDesc desc;
        desc.states.push_back(std::move(idle));
        Result<AnimatorController> created = AnimatorController::Create(desc);
        HH_ASSERT(created.Ok() && CheckHumanoidClips(*created).Ok(), "the idle controller must be valid");
        return std::make_shared<const AnimatorController>(std::move(*created));
    }();
    return s_StandIdle;
}

} // namespace hh
