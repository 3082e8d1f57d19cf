/*
 * Keeps an object's active state and components in step with a hierarchy that lives in its
 * transform. The effective active flag is cached: SetActive and OnParentChanged both end in
 * RefreshActiveInHierarchy, which recomputes it from the parent and pushes a change down the
 * subtree. Attached behaviours are also registered with the world, which is told when their
 * object's effective state flips.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"

namespace hh {

GameObject::GameObject(World& world, std::string name)
    : m_World(&world), m_Name(std::move(name)), m_Transform(*this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Parent() const {
    const Transform* parent = m_Transform.Parent();
    return parent ? &parent->Owner() : nullptr;
}

// An empty path returns this object. The first live child with a matching name is taken without
// backtracking, so with two children "A", "A/B" searches only the first.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const GameObject* next = nullptr;
        for (const Transform* child : current->m_Transform.Children()) {
            if (child->Owner().Name() == name && !child->Owner().IsDestroyed()) {
                next = &child->Owner();
                break;
            }
        }
        if (!next)
            return nullptr;
        current = next;
    }
    return const_cast<GameObject*>(current);
}

GameObject* GameObject::FindInChildren(std::string_view name) {
    if (m_Name == name && !m_Destroyed)
        return this;
    for (Transform* child : m_Transform.Children())
        if (GameObject* found = child->Owner().FindInChildren(name))
            return found;
    return nullptr;
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    HH_ASSERT(component != nullptr, "attaching a null component");
    component->m_Owner = this;
    Component& added = *component;
    m_Components.push_back(std::move(component));
    // A remembered null for this type would otherwise hide the new component. Clearing comes
    // before RegisterBehaviour so that lookups made from there already see it.
    ForgetLookups();
    if (auto* behaviour = dynamic_cast<Behaviour*>(&added))
        m_World->RegisterBehaviour(*behaviour);
    return added;
}

void GameObject::SetActive(bool active) {
    if (m_ActiveSelf == active)
        return;
    m_ActiveSelf = active;
    RefreshActiveInHierarchy();
}

void GameObject::OnParentChanged() { RefreshActiveInHierarchy(); }

void GameObject::RefreshActiveInHierarchy() {
    const GameObject* parent = Parent();
    const bool now = m_ActiveSelf && (parent == nullptr || parent->m_ActiveInHierarchy);
    // Descendants depend on this flag only through their parent, so an unchanged value ends the
    // walk here.
    if (now == m_ActiveInHierarchy)
        return;
    m_ActiveInHierarchy = now;
    // Hooks run parent first when activating, like a depth-first walk of the subtree.
    for (const auto& c : m_Components)
        if (auto* behaviour = dynamic_cast<Behaviour*>(c.get()))
            m_World->RefreshBehaviourState(*behaviour);
    // Iterates over a copy, as hooks run in the recursion may reparent children and change the
    // live list.
    for (Transform* child : std::vector<Transform*>(m_Transform.Children()))
        child->Owner().RefreshActiveInHierarchy();
}

// Parents come before their children, and inactive objects are included.
void GameObject::CollectBehaviours(std::vector<Behaviour*>& out) {
    for (const auto& c : m_Components)
        if (auto* behaviour = dynamic_cast<Behaviour*>(c.get()))
            out.push_back(behaviour);
    for (Transform* child : m_Transform.Children())
        child->Owner().CollectBehaviours(out);
}

} // namespace hh
