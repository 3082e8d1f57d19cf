#pragma once

namespace hh {

class GameObject;
class Transform;
class World;

/// Anything attached to a scene object. Plain components hold data; behaviours add hooks.
class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& Owner() const { return *m_Owner; }
    Transform& GetTransform() const;
    World& GetWorld() const;

protected:
    Component() = default;

private:
    friend class GameObject;
    GameObject* m_Owner = nullptr;
};

} // namespace hh
