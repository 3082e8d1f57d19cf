#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"

namespace hh {
class Text;
class WorldLabel;
} // namespace hh

namespace hh::game {

/// Shows the text authored in its object's label (a screen label or a world label) as a key of the game's
/// dictionary, and looks it up again whenever the language changes. A label whose text code has written since is
/// left to that code, which writes it in the new language itself.
class LocalizedLabel final : public Behaviour {
public:
    /// The authored text; empty before the first translation.
    const std::string& Key() const { return m_Key; }
    /// Translates the label now (the first call takes its text as the key); a label without text stays as it is.
    void Translate();

protected:
    void Start() override;
    /// A label hidden while the language changed shows the new one as it appears.
    void OnEnable() override;
    void LateUpdate() override;

private:
    const std::string* Shown() const;
    void Show(const std::string& text);

    std::string m_Key;
    std::string m_Written; ///< what this component last wrote, to tell it from what code wrote since
    uint64_t m_Generation = 0;
    bool m_Keyed = false;
};

} // namespace hh::game
