#pragma once
#include <cstdint>

namespace hh::game {

/// The forms the game knows, by row id of the UI form table. Only MainForm is ever opened; the others are reserved.
enum class UIFormId : int32_t {
    Undefined = 0,
    DialogForm = 1,
    SettingForm = 101,
    AboutForm = 102,
    MainForm = 1000,
};

} // namespace hh::game
