#include "game/ui/UIMainForm.h"

#include <fmt/format.h>

#include "engine/ui/Text.h"

namespace hh::game {

void UIMainForm::SetCurrentLevel(int32_t level) {
    if (m_LevelText)
        m_LevelText->SetText(fmt::format("LEVEL {}", int64_t{level} + 1));
}

} // namespace hh::game
