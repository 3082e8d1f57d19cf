#pragma once
#include "game/common/GameEntry.h"

namespace hh::test {

/// GameEntry for the span of a test: what was installed before comes back when this goes, even when the test
/// stops early. Declare it after the components it installs, so it lets go of them before they die.
class ScopedGameEntry {
public:
    ScopedGameEntry() = default;
    explicit ScopedGameEntry(const game::GameEntry::Components& components) { Install(components); }
    ~ScopedGameEntry() { game::GameEntry::Install(m_Previous); }
    ScopedGameEntry(const ScopedGameEntry&) = delete;
    ScopedGameEntry& operator=(const ScopedGameEntry&) = delete;

    void Install(const game::GameEntry::Components& components) { game::GameEntry::Install(components); }

private:
    game::GameEntry::Components m_Previous = game::GameEntry::Installed();
};

} // namespace hh::test
