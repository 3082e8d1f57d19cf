#pragma once
#include <cstdint>

#include "game/ui/UGuiForm.h"

namespace hh {
class Text;
}

namespace hh::game {

/// The in-game screen. For now it shows the level it was opened for; the rest of its controls come with the
/// entities they drive.
class UIMainForm : public UGuiForm {
public:
    /// The label the level caption goes to (the template links it).
    void SetLevelText(Text* label) { m_LevelText = label; }
    Text* LevelText() const { return m_LevelText; }

    /// Shows "LEVEL " and level + 1 (the saved level is 0-based).
    void SetCurrentLevel(int32_t level);

private:
    Text* m_LevelText = nullptr;
};

} // namespace hh::game
