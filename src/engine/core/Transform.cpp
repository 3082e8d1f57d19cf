/*
 * Keeps only local values and works out world placement by recursing up the parent chain at each
 * call, so a moved parent shows in its children at the next read. The world setters go the other
 * way and convert into the parent's space before storing. Re-parenting updates both ends of the
 * link together, and it and sibling reordering move on one counter shared by all transforms.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"

namespace hh {

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { m_LocalRotation = EulerDegreesToQuat(degrees); }

glm::vec3 Transform::Position() const {
    // The local position already lies in the parent's space, so this transform's own rotation and
    // scale play no part.
    return m_Parent ? glm::vec3(m_Parent->LocalToWorld() * glm::vec4(m_LocalPosition, 1.0f)) : m_LocalPosition;
}

glm::quat Transform::Rotation() const {
    // Normalizing at each level keeps rounding errors from building up along a deep chain.
    return m_Parent ? glm::normalize(m_Parent->Rotation() * m_LocalRotation) : m_LocalRotation;
}

glm::vec3 Transform::LossyScale() const { return m_Parent ? m_Parent->LossyScale() * m_LocalScale : m_LocalScale; }

void Transform::SetPosition(const glm::vec3& position) {
    m_LocalPosition = m_Parent ? glm::vec3(m_Parent->WorldToLocal() * glm::vec4(position, 1.0f)) : position;
}

void Transform::SetRotation(const glm::quat& rotation) {
    // Takes the parent's rotation off the front: under a parent yawed 90 degrees, a world yaw of
    // 120 is stored as 30.
    m_LocalRotation =
        m_Parent ? glm::normalize(glm::inverse(m_Parent->Rotation()) * rotation) : glm::normalize(rotation);
}

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

glm::mat4 Transform::LocalMatrix() const {
    // Translation * rotation * scale, so a point is scaled first, then rotated, then moved.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), m_LocalPosition);
    m *= glm::mat4_cast(m_LocalRotation);
    return glm::scale(m, m_LocalScale);
}

glm::mat4 Transform::LocalToWorld() const {
    return m_Parent ? m_Parent->LocalToWorld() * LocalMatrix() : LocalMatrix();
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocal() * glm::vec4(world, 1.0f));
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& up) {
    const glm::vec3 direction = target - Position();
    // A target within about 1e-6 units gives no usable direction, and normalizing it could yield
    // NaN; the rotation stays as it is.
    if (glm::dot(direction, direction) < 1e-12f)
        return;
    // quatLookAt looks down -z; our forward is +z.
    SetRotation(glm::quatLookAtLH(glm::normalize(direction), up));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_Parent)
        return;
    // IsChildOf counts the transform itself, so this also rejects making it its own parent.
    HH_ASSERT(parent == nullptr || !parent->IsChildOf(*this), "a transform cannot become a child of its own child");
    // World values must be read before the link changes, since they are computed through the old
    // parent.
    const glm::vec3 position = Position();
    const glm::quat rotation = Rotation();
    const glm::vec3 scale = LossyScale();
    DetachFromParent();
    m_Parent = parent;
    if (m_Parent)
        m_Parent->m_Children.push_back(this);
    if (worldPositionStays) {
        SetPositionAndRotation(position, rotation);
        const glm::vec3 parentScale = m_Parent ? m_Parent->LossyScale() : glm::vec3(1.0f);
        // Divides by the parent's magnitude and puts its sign back: world scale 6 under a parent
        // scale of -2 becomes 6 / 2 * -1 = -3. The 1e-6 floor avoids dividing by zero.
        m_LocalScale = scale / glm::max(glm::abs(parentScale), glm::vec3(1e-6f)) * glm::sign(parentScale);
    }
    s_HierarchyChanges.fetch_add(1, std::memory_order_relaxed);
    m_Owner->OnParentChanged();
}

void Transform::DetachFromParent() {
    if (!m_Parent)
        return;
    auto& siblings = m_Parent->m_Children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    m_Parent = nullptr;
}

int Transform::SiblingIndex() const {
    if (!m_Parent)
        return 0;
    const auto& siblings = m_Parent->m_Children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!m_Parent)
        return;
    auto& siblings = m_Parent->m_Children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // Clamped after the removal, against the shortened list: moving A to 2 in [A, B, C] leaves [B,
    // C], and inserting at 2 gives [B, C, A]. SetAsLastSibling relies on this when it passes the
    // full count.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    s_HierarchyChanges.fetch_add(1, std::memory_order_relaxed);
}

void Transform::SetAsLastSibling() {
    if (m_Parent)
        SetSiblingIndex(static_cast<int>(m_Parent->m_Children.size()));
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->m_Parent)
        if (t == &ancestor)
            return true;
    return false;
}

} // namespace hh
