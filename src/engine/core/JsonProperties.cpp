/*
 * Turns the JSON values of a component's properties into typed fields. Each reader looks its key
 * up, checks the JSON type and writes the target only once the whole value has been accepted, so a
 * failed read leaves the earlier value in place. Vectors, colour arrays and rotations share the
 * array and number helpers, which apply the range limit. Failures are built through the load
 * context and returned at the first problem.
 */
#include "engine/core/JsonProperties.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/FromChars.h"
#include "engine/core/MathUtil.h"

namespace hh {
namespace {

/// No coordinate, size or speed in a scene or template comes near this; past it a float loses whole units and a
/// level built on it is empty or unplayable, so a value beyond it is a broken file, not a big level.
constexpr double kLargestMagnitude = 1e6;

/// A JSON number as a float, or why it cannot be one: what a float cannot hold (1e39 is infinity) never loads.
Status ToFloat(const nlohmann::json& number, std::string_view key, const LoadContext& at, float& out) {
    // The value is read as a double so that the range is checked before anything is lost by
    // narrowing.
    const double value = number.get<double>();
    // The negated comparison also refuses NaN, for which a plain "greater than" test would be
    // false. The limit itself passes: 1000000 is accepted, 1000000.5 is not.
    if (!(std::abs(value) <= kLargestMagnitude))
        return at.Fail(key, fmt::format("{} is out of range (a value must lie within ±{:g})", number.dump(),
                                        kLargestMagnitude));
    out = static_cast<float>(value);
    return {};
}

// Returns a pointer into `properties`, valid as long as that element stays there. Properties that
// are not an object read as if the key were missing. A key holding JSON null counts as present, so
// the readers fail on it instead of keeping the default.
const nlohmann::json* Lookup(const nlohmann::json& properties, std::string_view key) {
    if (!properties.is_object())
        return nullptr;
    auto it = properties.find(std::string(key));
    return it == properties.end() ? nullptr : &*it;
}

// Reads between minCount and N numbers into `out`. Success with a count of 0 means that the key is
// missing and `out` was not written, so callers must look at the count before using the array.
// After a failure the array may be partly filled, which is why callers pass a local one.
template <size_t N>
Status ReadFloats(const nlohmann::json& properties, std::string_view key, float (&out)[N], int minCount,
                  const LoadContext& at, int& count) {
    const nlohmann::json* value = Lookup(properties, key);
    count = 0;
    if (!value)
        return {};
    if (!value->is_array() || static_cast<int>(value->size()) < minCount || value->size() > N)
        return at.Fail(key, fmt::format("expected an array of {} numbers", minCount == N ? fmt::format("{}", N)
                                                                                         : fmt::format("{} to {}", minCount, N)));
    for (const auto& element : *value) {
        if (!element.is_number())
            return at.Fail(key, "expected numbers in the array");
        // The size check above keeps count below N here.
        if (Status s = ToFloat(element, key, at, out[count]); !s)
            return s;
        ++count;
    }
    return {};
}

} // namespace

Status ReadProperty(const nlohmann::json& properties, std::string_view key, float& out, const LoadContext& at) {
    const nlohmann::json* value = Lookup(properties, key);
    if (!value)
        return {};
    if (!value->is_number())
        return at.Fail(key, "expected a number");
    return ToFloat(*value, key, at, out);
}

Status ReadProperty(const nlohmann::json& properties, std::string_view key, int& out, const LoadContext& at) {
    const nlohmann::json* value = Lookup(properties, key);
    if (!value)
        return {};
    // The JSON type decides, not the value: 3 is accepted, 3.0 is a floating-point number and
    // fails.
    if (!value->is_number_integer())
        return at.Fail(key, "expected an integer");
    out = value->get<int>();
    return {};
}

Status ReadProperty(const nlohmann::json& properties, std::string_view key, bool& out, const LoadContext& at) {
    const nlohmann::json* value = Lookup(properties, key);
    if (!value)
        return {};
    // There is no conversion from numbers or text: 0, 1 and "true" all fail.
    if (!value->is_boolean())
        return at.Fail(key, "expected true or false");
    out = value->get<bool>();
    return {};
}

Status ReadProperty(const nlohmann::json& properties, std::string_view key, std::string& out, const LoadContext& at) {
    const nlohmann::json* value = Lookup(properties, key);
    if (!value)
        return {};
    if (!value->is_string())
        return at.Fail(key, "expected a string");
    out = value->get<std::string>();
    return {};
}

Status ReadProperty(const nlohmann::json& properties, std::string_view key, glm::vec2& out, const LoadContext& at) {
    float v[2];
    int count = 0;
    if (Status s = ReadFloats<2>(properties, key, v, 2, at, count); !s)
        return s;
    // For a missing key v is still uninitialised and must not be copied.
    if (count == 2)
        out = glm::vec2(v[0], v[1]);
    return {};
}

Status ReadProperty(const nlohmann::json& properties, std::string_view key, glm::vec3& out, const LoadContext& at) {
    const nlohmann::json* value = Lookup(properties, key);
    if (value && value->is_number()) { // a single number means the same value on every axis
        float same = 0.0f;
        if (Status s = ToFloat(*value, key, at, same); !s)
            return s;
        out = glm::vec3(same);
        return {};
    }
    // A missing key also arrives here and comes back from ReadFloats with a count of 0.
    float v[3];
    int count = 0;
    if (Status s = ReadFloats<3>(properties, key, v, 3, at, count); !s)
        return s;
    if (count == 3)
        out = glm::vec3(v[0], v[1], v[2]);
    return {};
}

Status ReadColor(const nlohmann::json& properties, std::string_view key, glm::vec4& out, const LoadContext& at) {
    const nlohmann::json* value = Lookup(properties, key);
    // Returning here for a missing key means that a successful array read further down has at
    // least three numbers.
    if (!value)
        return {};
    if (value->is_string()) {
        const std::string text = value->get<std::string>();
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
            return at.Fail(key, fmt::format("colour '{}' is not #rrggbb or #rrggbbaa", text));
        // Alpha stays 1 when the text has only six digits.
        float channels[4] = {1, 1, 1, 1};
        // Each step takes the two digits after position i, skipping the '#'. In "#ff8000" i runs
        // over 0, 2 and 4; at i = 2 the digits 8 and 0 give 8 * 16 + 0 = 128, so channel 1 becomes
        // 128 / 255, about 0.502. Nine characters add i = 6, the alpha.
        for (size_t i = 0; i + 1 < text.size(); i += 2) {
            const int hi = HexDigitValue(text[i + 1]);
            const int lo = i + 2 < text.size() ? HexDigitValue(text[i + 2]) : -1;
            if (hi < 0 || lo < 0)
                return at.Fail(key, fmt::format("colour '{}' has a non-hex digit", text));
            channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = glm::vec4(channels[0], channels[1], channels[2], channels[3]);
        return {};
    }
    float v[4];
    int count = 0;
    if (Status s = ReadFloats<4>(properties, key, v, 3, at, count); !s)
        return s;
    out = glm::vec4(v[0], v[1], v[2], count == 4 ? v[3] : 1.0f);
    return {};
}

Status ReadRotation(const nlohmann::json& properties, std::string_view key, glm::quat& out, const LoadContext& at) {
    const nlohmann::json* value = Lookup(properties, key);
    if (!value)
        return {};
    // An object can only be a quaternion; every other shape goes to the vec3 reader below as Euler
    // degrees.
    if (value->is_object()) {
        float q[4];
        const char* names[] = {"x", "y", "z", "w"};
        for (int i = 0; i < 4; ++i) {
            auto it = value->find(names[i]);
            if (it == value->end() || !it->is_number())
                return at.Fail(key, "a quaternion needs numbers x, y, z and w");
            if (Status s = ToFloat(*it, key, at, q[i]); !s)
                return s;
        }
        // glm's constructor takes w first, while q holds x, y, z, w. Normalizing lets a file give
        // any non-zero length: w = 2 with the rest 0 becomes the identity.
        out = glm::normalize(glm::quat(q[3], q[0], q[1], q[2]));
        return {};
    }
    glm::vec3 degrees(0.0f);
    // The vec3 reader's short form applies here too: a plain 90 means 90 degrees on all three
    // axes.
    if (Status s = ReadProperty(properties, key, degrees, at); !s)
        return s;
    out = EulerDegreesToQuat(degrees);
    return {};
}

Status RejectUnknownKeys(const nlohmann::json& properties, std::initializer_list<std::string_view> known,
                         const LoadContext& at) {
    // The readers take a non-object for one without keys, so this check is what reports it.
    if (!properties.is_object())
        return at.Fail("", "expected an object");
    for (const auto& [key, value] : properties.items()) {
        if (key == "type")
            continue;
        // The search stops at the first unknown key, so a file with two typos reports one per
        // load.
        if (std::find(known.begin(), known.end(), key) == known.end())
            return at.Fail(key, "unknown property");
    }
    return {};
}

} // namespace hh
