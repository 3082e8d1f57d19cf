/*
 * Checks opening and finding forms by the id of a data table row instead of by asset name. The
 * fixture writes one template, two rows that both point to it and one group, and counts the
 * success events. A request goes from the id to its row, which supplies the asset, the group and
 * the flags; without a row, or when the row forbids a second instance, it yields no serial id.
 */
#include "game/ui/UIExtension.h"

#include <gtest/gtest.h>

#include "framework/ui/OpenUIFormSuccessEventArgs.h"
#include "game/ui/FormRig.h"

namespace hh::game {
namespace {

using test::FormRig;

struct UIExtensionTest : FormRig {
    int opened = 0;

    UIExtensionTest() {
        WriteForm("Probe", R"({"name": "Probe", "components": [{"type": "ProbeForm"}]})");
        fw::DataTable<DRUIForm>* rows = tables.CreateDataTable<DRUIForm>();
        // The last two cells are the flag that allows several instances and the flag that pauses
        // covered forms. The two rows set them the opposite way round, so mixing them up would
        // fail the single-instance test.
        for (const char* row : {"\t1000\tone at a time\tProbe\tDefault\tFalse\tTrue",
                                "\t1\tas many as asked\tProbe\tDefault\tTrue\tFalse"})
            EXPECT_TRUE(rows->AddDataRow(std::string_view(row)));
        ui.AddUIGroup("Default", 0);
        events.Subscribe(fw::OpenUIFormSuccessEventArgs::EventId(),
                         [this](fw::Object*, const fw::GameEventArgs&) { ++opened; });
    }
};

TEST_F(UIExtensionTest, AnIdWithoutARowOpensNothing) {
    EXPECT_EQ(UIExtension::OpenUIForm(ui, UIFormId::SettingForm), std::nullopt);
    EXPECT_EQ(UIExtension::OpenUIForm(ui, 4242), std::nullopt);
    Pump(2);
    EXPECT_TRUE(ui.GetAllLoadedUIForms().empty());
    EXPECT_EQ(opened, 0);
}

TEST_F(UIExtensionTest, ASingleInstanceFormIsRefusedWhileOneIsLoadingOrOpen) {
    const std::optional<int> first = UIExtension::OpenUIForm(ui, UIFormId::MainForm);
    ASSERT_TRUE(first);
    // No frame has run yet, so the refusal has to take pending loads into account and not just
    // open forms.
    EXPECT_EQ(UIExtension::OpenUIForm(ui, UIFormId::MainForm), std::nullopt) << "while loading";
    Pump(2);
    EXPECT_EQ(UIExtension::OpenUIForm(ui, UIFormId::MainForm), std::nullopt) << "while open";
    Pump(2);
    EXPECT_EQ(opened, 1) << "a refused open raises no event";
    fw::UIForm* form = ui.GetUIForm(*first);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->PauseCoveredUIForm()) << "the row's flag";
    EXPECT_EQ(&form->Group(), ui.GetUIGroup("Default")) << "the row's group";

    EXPECT_TRUE(UIExtension::OpenUIForm(ui, UIFormId::DialogForm)) << "its row allows a second instance";
    EXPECT_TRUE(UIExtension::OpenUIForm(ui, UIFormId::DialogForm));
}

TEST_F(UIExtensionTest, GetUIFormFindsTheOpenFormByIdAndOptionalGroup) {
    const std::optional<int> id = UIExtension::OpenUIForm(ui, UIFormId::MainForm);
    Pump();
    UGuiForm* logic = dynamic_cast<UGuiForm*>(&ui.GetUIForm(*id)->Logic());
    ASSERT_NE(logic, nullptr);
    EXPECT_EQ(UIExtension::GetUIForm(ui, UIFormId::MainForm), logic);
    EXPECT_EQ(UIExtension::GetUIForm(ui, UIFormId::MainForm, "Default"), logic);
    EXPECT_EQ(UIExtension::GetUIForm(ui, UIFormId::MainForm, "NoSuchGroup"), nullptr);
    EXPECT_EQ(UIExtension::GetUIForm(ui, UIFormId::AboutForm), nullptr) << "no row";
    // Closing takes effect for the lookup at once: the next line runs without a Pump.
    ui.CloseUIForm(*id);
    EXPECT_EQ(UIExtension::GetUIForm(ui, UIFormId::MainForm), nullptr) << "closed";
}

} // namespace
} // namespace hh::game
