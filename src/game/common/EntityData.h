#pragma once
#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "framework/Object.h"

namespace hh::game {

/// The record an entity is shown with: its id, its type (a row of the entity table) and where to place it.
/// Owned by the entity's logic while it is shown; subclasses add what their entity needs.
class EntityData : public fw::Object {
public:
    int32_t Id() const { return m_Id; }
    /// Row id in the entity table.
    int32_t TypeId() const { return m_TypeId; }

    const glm::vec3& Position() const { return m_Position; }
    void SetPosition(const glm::vec3& position) { m_Position = position; }
    const glm::quat& Rotation() const { return m_Rotation; }
    void SetRotation(const glm::quat& rotation) { m_Rotation = rotation; }

protected:
    /// At the origin, unrotated.
    EntityData(int32_t entityId, int32_t typeId) : m_Id(entityId), m_TypeId(typeId) {}

private:
    int32_t m_Id;
    int32_t m_TypeId;
    glm::vec3 m_Position{0.0f};
    glm::quat m_Rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

/// An entity that belongs to another one (a Power token flying to the battery).
class DefaultEntityData final : public EntityData {
public:
    DefaultEntityData(int32_t entityId, int32_t typeId, int32_t ownerId)
        : EntityData(entityId, typeId), m_OwnerId(ownerId) {}

    /// The id of the entity this one belongs to.
    int32_t OwnerId() const { return m_OwnerId; }
    void SetOwnerId(int32_t ownerId) { m_OwnerId = ownerId; }

private:
    int32_t m_OwnerId;
};

/// The finish zone and the size of the box it tests for delivered weights.
class FinishZoneData final : public EntityData {
public:
    FinishZoneData(int32_t entityId, int32_t typeId, const glm::vec3& overlapBoxSize)
        : EntityData(entityId, typeId), m_OverlapBoxSize(overlapBoxSize) {}

    const glm::vec3& OverlapBoxSize() const { return m_OverlapBoxSize; }
    void SetOverlapBoxSize(const glm::vec3& size) { m_OverlapBoxSize = size; }

private:
    glm::vec3 m_OverlapBoxSize;
};

} // namespace hh::game
