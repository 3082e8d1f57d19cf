#pragma once
#include <concepts>
#include <cstdint>
#include <functional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace hh {

/// Names a tween inside its manager; 0 names none, and an id is never handed out twice.
using TweenId = std::uint64_t;

/// What a looping tween does when a loop ends: start over, play back, or start over from where it ended.
enum class LoopType { Restart, Yoyo, Incremental };

/// A tween event handler.
using TweenCallback = std::function<void()>;

/// The values a tween can drive: floats, 2D/3D vectors and colours.
template <class T>
concept Tweenable = std::same_as<T, float> || std::same_as<T, glm::vec2> || std::same_as<T, glm::vec3> ||
                    std::same_as<T, glm::vec4>;

/// Reads the driven value; called when the tween starts.
template <Tweenable T>
using TweenGetter = std::function<T()>;

/// Writes the driven value; called at every step.
template <Tweenable T>
using TweenSetter = std::function<void(T)>;

} // namespace hh
