#pragma once
#include <atomic>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace hh {

class GameObject;

/// Position, rotation and scale of a scene object relative to its parent, and the parent/child links.
class Transform {
public:
    explicit Transform(GameObject& owner) : m_Owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& Owner() const { return *m_Owner; }

    const glm::vec3& LocalPosition() const { return m_LocalPosition; }
    const glm::quat& LocalRotation() const { return m_LocalRotation; }
    const glm::vec3& LocalScale() const { return m_LocalScale; }
    void SetLocalPosition(const glm::vec3& position) { m_LocalPosition = position; }
    void SetLocalRotation(const glm::quat& rotation) { m_LocalRotation = glm::normalize(rotation); }
    void SetLocalScale(const glm::vec3& scale) { m_LocalScale = scale; }
    /// Local rotation from Euler angles in degrees (x pitch, y yaw, z roll), applied z, x, y like the game expects.
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 Position() const;
    glm::quat Rotation() const;
    /// World scale, ignoring the skew a rotated, non-uniformly scaled parent can give.
    glm::vec3 LossyScale() const;
    void SetPosition(const glm::vec3& position);
    void SetRotation(const glm::quat& rotation);
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorld() const;
    glm::mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    /// Turns so that Forward() points at the target, keeping the world up as up.
    void LookAt(const glm::vec3& target, const glm::vec3& up = glm::vec3(0, 1, 0));

    Transform* Parent() const { return m_Parent; }
    const std::vector<Transform*>& Children() const { return m_Children; }
    int ChildCount() const { return static_cast<int>(m_Children.size()); }
    Transform* Child(int index) const { return m_Children[static_cast<size_t>(index)]; }
    /// Re-parents; with worldPositionStays the object keeps its world placement.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Transform& ancestor) const;

    /// Counts the parent and sibling-order changes of every transform: what is laid out over the hierarchy (the
    /// UI) compares it to know whether the tree it last saw is still the tree.
    static uint64_t HierarchyChanges() { return s_HierarchyChanges.load(std::memory_order_relaxed); }

private:
    void DetachFromParent();

    GameObject* m_Owner;
    Transform* m_Parent = nullptr;
    std::vector<Transform*> m_Children;
    glm::vec3 m_LocalPosition{0.0f};
    glm::quat m_LocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_LocalScale{1.0f};

    static inline std::atomic<uint64_t> s_HierarchyChanges{0};
};

} // namespace hh
