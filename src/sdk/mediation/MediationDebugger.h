#pragma once
#include <vector>

#include "sdk/mediation/MediationSdk.h"

namespace hh {
class GameObject;
class Text;
class World;
} // namespace hh

namespace hh::sdk {

/// The mediation SDK's own screen: one line per ad unit with its format and state, and a close button.
class MediationDebugger {
public:
    MediationDebugger(World& world, GameObject* parent) : m_World(world), m_Parent(parent) {}

    void Show(const std::vector<AdUnitStatus>& units);
    /// Rewrites the lines while shown (states change as ads load and show).
    void Refresh(const std::vector<AdUnitStatus>& units);
    void Hide();
    bool Shown() const;
    /// The lines as drawn, for tests.
    std::vector<std::string> Lines() const;

private:
    void Build();

    World& m_World;
    GameObject* m_Parent;
    GameObject* m_Root = nullptr;
    GameObject* m_List = nullptr;
    std::vector<Text*> m_Lines;
};

} // namespace hh::sdk
