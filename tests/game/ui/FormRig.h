#pragma once
#include <string>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/UiComponents.h"
#include "framework/EventPool.h"
#include "framework/ResourceManager.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/UIManager.h"
#include "game/common/GameEntry.h"
#include "game/data/DRUIForm.h"
#include "game/data/DataTableExtension.h"
#include "game/ui/GameUiComponents.h"
#include "game/ui/UGuiForm.h"
#include "support/CurrentGame.h"
#include "support/TempDir.h"

namespace hh::game::test {

/// The smallest form the game could have.
class ProbeForm final : public UGuiForm {};

/// A world with a UI manager, a localisation manager and a data table manager installed in GameEntry, pumped frame
/// by frame like the program does (frames of 1/16 s, exact in binary).
struct FormRig : ::testing::Test {
    static constexpr float kFrame = 1.0f / 16.0f;

    hh::test::TempDir dir;
    World world;
    fw::EventPool events;
    fw::ResourceManager resources{dir.Path()};
    fw::LocalizationManager localization{resources, events, fw::Language::English};
    fw::DataTableManager tables{resources, events};
    fw::UIManager ui{world, events, resources};
    hh::test::CurrentGame gameEntry;

    FormRig() {
        RegisterUiComponents(world.Registry());
        RegisterGameUiComponents(world.Registry());
        world.Registry().RegisterType<ProbeForm>("ProbeForm", nullptr);
        DataTableExtension::RegisterRowTypes(tables);
        gameEntry.Install({.dataTable = &tables, .localization = &localization, .ui = &ui});
    }

    /// Writes Assets/GameMain/UI/UIForms/<name>.json.
    void WriteForm(const std::string& name, const std::string& json) {
        hh::test::WriteFile(dir / "GameMain/UI/UIForms" / (name + ".json"), json);
    }
    static std::string Asset(const std::string& name) { return "Assets/GameMain/UI/UIForms/" + name + ".json"; }

    void Pump(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world.Tick(kFrame);
            events.Dispatch();
            resources.Update();
            ui.Update(kFrame, kFrame);
        }
    }
};

} // namespace hh::game::test
