#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace hh {

class Behaviour;
class World;

/// A named object in the scene: a transform, an active flag, a layer and its components.
/// Objects are owned by their world; create and destroy them there.
class GameObject {
public:
    GameObject(World& world, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    World& GetWorld() const { return *m_World; }
    Transform& GetTransform() { return m_Transform; }
    const Transform& GetTransform() const { return m_Transform; }
    int Layer() const { return m_Layer; }
    void SetLayer(int layer) { m_Layer = layer; }
    bool IsDestroyed() const { return m_Destroyed; }

    bool ActiveSelf() const { return m_ActiveSelf; }
    bool ActiveInHierarchy() const { return m_ActiveInHierarchy; }
    /// Activation runs Awake/OnEnable (or OnDisable) on every behaviour of the subtree whose state changes.
    void SetActive(bool active);

    GameObject* Parent() const;
    /// Child by a path of names separated by "/", e.g. "Canvas/Panel/Button".
    GameObject* Find(std::string_view path) const;
    /// First object of this subtree (itself included) with that name, depth first.
    GameObject* FindInChildren(std::string_view name);

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
        return static_cast<T&>(Attach(std::unique_ptr<Component>(new T(std::forward<Args>(args)...))));
    }
    Component& Attach(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        // Lookups repeat every frame (layout, drawing) and a failed dynamic_cast compares type names as strings,
        // so each object remembers its answers until its components change.
        const void* key = LookupKey<T>();
        for (const CachedLookup& cached : m_LookupCache)
            if (cached.key == key)
                return static_cast<T*>(cached.component);
        T* found = nullptr;
        for (const auto& c : m_Components)
            if ((found = dynamic_cast<T*>(c.get())))
                break;
        m_LookupCache.push_back({key, found});
        return found;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_ActiveInHierarchy)
            return nullptr;
        if (T* own = GetComponent<T>())
            return own;
        for (const Transform* child : m_Transform.Children())
            if (T* found = child->Owner().GetComponentInChildren<T>(includeInactive))
                return found;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !m_ActiveInHierarchy)
            return;
        for (const auto& c : m_Components)
            if (auto* typed = dynamic_cast<T*>(c.get()))
                out.push_back(typed);
        for (const Transform* child : m_Transform.Children())
            child->Owner().GetComponentsInChildren<T>(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_Components; }

    /// Called by the transform when the parent changes: the inherited active state may change with it.
    void OnParentChanged();

private:
    friend class World;

    struct CachedLookup {
        const void* key;
        void* component; ///< the T* found, or null
    };
    /// One address per component type asked for (inline function statics are one per program).
    template <class T>
    static const void* LookupKey() {
        static const char key = 0;
        return &key;
    }
    /// Forgets remembered lookups: a component came or went.
    void ForgetLookups() { m_LookupCache.clear(); }

    void RefreshActiveInHierarchy();
    void CollectBehaviours(std::vector<Behaviour*>& out);

    World* m_World;
    std::string m_Name;
    Transform m_Transform;
    std::vector<std::unique_ptr<Component>> m_Components;
    mutable std::vector<CachedLookup> m_LookupCache;
    int m_Layer = 0;
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = true;
    bool m_Destroyed = false;
    size_t m_WorldIndex = 0;
};

} // namespace hh
