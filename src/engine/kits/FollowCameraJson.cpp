/*
 * Fills a FollowCamera from JSON through a Configure function registered under the component's
 * type name. Configure refuses unknown keys first, then applies offset, offset space, damping and
 * lens in turn, stopping at the first error; settings applied before that error stay on the
 * camera. The two targets are paths to objects that may not exist yet, so they are only queued
 * here and looked up later from the template root.
 */
#include "engine/kits/FollowCameraJson.h"

#include <string>

#include <fmt/format.h>

#include "engine/core/JsonProperties.h"
#include "engine/kits/FollowCamera.h"

namespace hh {
namespace {

Status ReadOffsetSpace(const nlohmann::json& properties, FollowCamera& camera, const LoadContext& at) {
    std::string space;
    // An empty string is no error: s is a success then, and the camera keeps its offset space.
    if (Status s = ReadProperty(properties, "offsetSpace", space, at); !s || space.empty())
        return s;
    if (space == "world")
        camera.SetOffsetSpace(FollowCamera::OffsetSpace::World);
    else if (space == "target")
        camera.SetOffsetSpace(FollowCamera::OffsetSpace::Target);
    else
        return at.Fail("offsetSpace", fmt::format("'{}' is neither \"world\" nor \"target\"", space));
    return {};
}

Status ReadDamping(const nlohmann::json& properties, FollowCamera& camera, const LoadContext& at) {
    glm::vec3 damping = camera.Damping();
    if (Status s = ReadProperty(properties, "damping", damping, at); !s)
        return s;
    // Tested before the setter because SetDamping asserts on negative values, while bad data
    // should come back as a load error that names its key.
    if (damping.x < 0.0f || damping.y < 0.0f || damping.z < 0.0f)
        return at.Fail("damping", "damping cannot be negative");
    camera.SetDamping(damping);
    float rotationDamping = camera.RotationDamping();
    if (Status s = ReadProperty(properties, "rotationDamping", rotationDamping, at); !s)
        return s;
    if (rotationDamping < 0.0f)
        return at.Fail("rotationDamping", "damping cannot be negative");
    camera.SetRotationDamping(rotationDamping);
    return {};
}

Status ReadLens(const nlohmann::json& properties, FollowCamera::LensSettings& lens, const LoadContext& at) {
    // All three values are read and checked on a copy, so a failure leaves the camera's lens as it
    // was.
    FollowCamera::LensSettings read = lens;
    if (Status s = ReadProperty(properties, "fieldOfView", read.FieldOfView, at); !s)
        return s;
    if (Status s = ReadProperty(properties, "near", read.NearClip, at); !s)
        return s;
    if (Status s = ReadProperty(properties, "far", read.FarClip, at); !s)
        return s;
    // The negated form makes NaN fail as well; both limits are excluded, since a projection has no
    // usable size at 0 or 180 degrees.
    if (!(read.FieldOfView > 0.0f && read.FieldOfView < 180.0f))
        return at.Fail("fieldOfView",
                       fmt::format("{} is not a vertical angle between 0 and 180 degrees", read.FieldOfView));
    if (!(read.NearClip > 0.0f))
        return at.Fail("near", "the near clip distance must be positive");
    // Compared with the near value just read, so the pair must fit together: near 5 with far 2 is
    // reported under "far", and equal distances fail too.
    if (!(read.FarClip > read.NearClip))
        return at.Fail("far",
                       fmt::format("the far clip {} is not beyond the near clip {}", read.FarClip, read.NearClip));
    lens = read;
    return {};
}

/// Resolves an object path once the whole template exists.
Status LinkTarget(const nlohmann::json& properties, const char* key, FollowCamera& camera,
                  void (FollowCamera::*set)(Transform*), const LoadContext& at) {
    std::string path;
    // An empty path queues nothing, and the camera's target stays as it is.
    if (Status s = ReadProperty(properties, key, path, at); !s || path.empty())
        return s;
    // The link keeps only the place for its message: holding `at` itself would hold the list the link lives in.
    at.Defer([&camera, set, key, path, where = LoadContext(at.File(), at.JsonPath())](GameObject& root) -> Status {
        // Runs after Configure has returned, which is why the path was captured by value. The
        // camera is captured by reference and must still be at the same address when the link
        // runs.
        GameObject* target = root.Find(path);
        if (!target)
            return where.Fail(key, fmt::format("no object at '{}' under '{}'", path, root.Name()));
        (camera.*set)(&target->GetTransform());
        return {};
    });
    // Success here means only that the link is queued; a path that leads to no object fails when
    // the link runs.
    return {};
}

Status Configure(FollowCamera& camera, const nlohmann::json& properties, const LoadContext& at) {
    if (Status s = RejectUnknownKeys(properties, {"offset", "offsetSpace", "damping", "rotationDamping", "fieldOfView",
                                                  "near", "far", "follow", "lookAt"},
                                     at);
        !s)
        return s;
    glm::vec3 offset = camera.Offset();
    if (Status s = ReadProperty(properties, "offset", offset, at); !s)
        return s;
    // Stored without a range check, as an offset may point in any direction.
    camera.SetOffset(offset);
    if (Status s = ReadOffsetSpace(properties, camera, at); !s)
        return s;
    if (Status s = ReadDamping(properties, camera, at); !s)
        return s;
    if (Status s = ReadLens(properties, camera.Lens(), at); !s)
        return s;
    if (Status s = LinkTarget(properties, "follow", camera, &FollowCamera::SetFollow, at); !s)
        return s;
    return LinkTarget(properties, "lookAt", camera, &FollowCamera::SetLookAt, at);
}

} // namespace

void RegisterFollowCamera(ComponentRegistry& registry) {
    registry.RegisterType<FollowCamera>("FollowCamera", Configure);
}

} // namespace hh
