#pragma once
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>

#include "framework/entity/EntityLogic.h"

namespace hh::fw {

/// The logic class an entity is shown with, and how to build one when the instance object has none of it.
class EntityLogicType {
public:
    using LogicFactory = std::function<std::unique_ptr<EntityLogic>()>;

    /// The factory must build objects of exactly that type.
    EntityLogicType(std::type_index type, LogicFactory factory) : m_Type(type), m_Factory(std::move(factory)) {}

    template <class T>
    static EntityLogicType Of() {
        static_assert(std::is_base_of_v<EntityLogic, T>, "entity logics derive from EntityLogic");
        return EntityLogicType(typeid(T), [] { return std::make_unique<T>(); });
    }

    std::type_index Type() const { return m_Type; }
    std::unique_ptr<EntityLogic> Create() const { return m_Factory(); }

private:
    std::type_index m_Type;
    LogicFactory m_Factory;
};

} // namespace hh::fw
