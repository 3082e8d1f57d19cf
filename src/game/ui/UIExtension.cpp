/*
 * Opens and finds forms by their id in the form table, and fades a canvas group over several
 * frames. Both lookups turn the row's asset name into the path the UI manager works with.
 */
#include "game/ui/UIExtension.h"

#include <algorithm>
#include <string>

#include "engine/core/Clock.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/ui/UIManager.h"
#include "game/data/DRUIForm.h"
#include "game/data/DataRowLookup.h"
#include "game/common/AssetUtility.h"
#include "game/common/Constant.h"
#include "game/ui/UGuiForm.h"

namespace hh::game::UIExtension {

std::optional<int> OpenUIForm(fw::UIManager& uiManager, int uiFormId, fw::UserData userData) {
    const DRUIForm* row = FindDataRow<DRUIForm>(uiFormId);
    if (!row)
        return std::nullopt;
    const std::string assetName = AssetUtility::GetUIFormAsset(row->AssetName());
    // A form still loading counts as present, so two quick requests cannot open a single-instance
    // form twice.
    if (!row->AllowMultiInstance() && (uiManager.IsLoadingUIForm(assetName) || uiManager.HasUIForm(assetName)))
        return std::nullopt;
    return uiManager.OpenUIForm(assetName, row->UIGroupName(), Constant::AssetPriority::UIFormAsset,
                                row->PauseCoveredUIForm(), std::move(userData));
}

UGuiForm* GetUIForm(const fw::UIManager& uiManager, int uiFormId, std::string_view uiGroupName) {
    const DRUIForm* row = FindDataRow<DRUIForm>(uiFormId);
    if (!row)
        return nullptr;
    const std::string assetName = AssetUtility::GetUIFormAsset(row->AssetName());
    fw::UIForm* form = nullptr;
    // An empty group name searches the whole manager; otherwise only the named group is searched.
    if (uiGroupName.empty()) {
        form = uiManager.GetUIForm(assetName);
    } else {
        const fw::UIGroup* group = uiManager.GetUIGroup(std::string(uiGroupName));
        if (!group)
            return nullptr;
        form = group->GetUIForm(assetName);
    }
    return form ? dynamic_cast<UGuiForm*>(&form->Logic()) : nullptr;
}

Routine FadeToAlpha(CanvasGroup& canvasGroup, float alpha, float duration) {
    float time = 0.0f;
    const float start = canvasGroup.Alpha();
    while (time < duration) {
        time += canvasGroup.Time().DeltaTime();
        // The clamp stops overshoot: fading 0 to 1 over 0.3 seconds in steps of 0.2 gives about
        // 0.67, then 1.
        canvasGroup.SetAlpha(start + (alpha - start) * std::clamp(time / duration, 0.0f, 1.0f));
        co_await WaitForEndOfFrame{};
    }
    // Lands exactly on the target, and covers a zero duration, where the loop never runs.
    canvasGroup.SetAlpha(alpha);
}

} // namespace hh::game::UIExtension
