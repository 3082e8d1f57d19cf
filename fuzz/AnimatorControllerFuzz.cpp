// Animator controller files: parsed and checked, then played through every state so the resolved indices,
// lengths and exit times are used.
#include <cstdint>
#include <memory>

#include "FuzzSupport.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerJson.h"
#include "engine/core/JsonFile.h"

// Turns the input into a controller and drives an Animator with it; input that fails either
// parsing step ends early with 0, as rejection is a normal result. The controller is held by a
// shared pointer, so the parameters and states walked here stay alive beside the animator using
// them. Nothing is compared: a run fails only by crashing or tripping a sanitizer.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto json = hh::ParseJson(hh::fuzz::AsText(data, size), "controller.json");
    if (!json)
        return 0;
    auto controller = hh::ParseAnimatorController(*json, "controller.json");
    if (!controller)
        return 0;
    auto shared = std::make_shared<const hh::AnimatorController>(std::move(*controller));
    hh::Animator animator(shared);
    animator.SetEventListener([](std::string_view) {});
    // Every parameter is set before the first update, so transitions that depend on them can be
    // taken.
    for (const hh::AnimatorParameterDesc& parameter : shared->Parameters()) {
        switch (parameter.type) {
        case hh::AnimatorParameterType::Bool: animator.SetBool(parameter.name, true); break;
        case hh::AnimatorParameterType::Float: animator.SetFloat(parameter.name, 0.75f); break;
        case hh::AnimatorParameterType::Int: animator.SetInteger(parameter.name, 2); break;
        case hh::AnimatorParameterType::Trigger: animator.SetTrigger(parameter.name); break;
        }
    }
    // Eight steps of 0.25 advance 2 seconds in total.
    for (int frame = 0; frame < 8; ++frame)
        animator.Update(0.25f);
    for (const hh::AnimatorController::State& state : shared->States()) {
        animator.Play(state.name);
        animator.Update(0.5f);
        animator.CrossFade(state.name, 0.2f, 0.5f);
        animator.Update(0.5f);
    }
    return 0;
}
