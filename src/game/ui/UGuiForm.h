#pragma once
#include <string>
#include <vector>

#include "framework/ui/UIFormLogic.h"

namespace hh {
class Canvas;
class CanvasGroup;
} // namespace hh

namespace hh::game {

/// Base of the game's forms. At its first open it sets up its canvas (its own sorting, a fader, full-screen
/// rectangle, pointer hits) and localises its labels, each label's text being the key (again after every change of language); every open and resume fades
/// it in; and its canvases sort by group depth and place in the group.
class UGuiForm : public fw::UIFormLogic {
public:
    /// Sorting-order step per place in a group.
    static constexpr int DepthFactor = 100;
    /// Seconds of the fade-in.
    static constexpr float FadeTime = 0.3f;

    /// The font every label is given at init, kept in the current game context; an empty name is ignored, and none
    /// is set unless a font is loaded, so labels keep the font their template names.
    static void SetMainFont(std::string font);

    /// The sorting order the template's canvas had at init.
    int OriginalDepth() const { return m_OriginalDepth; }
    void SetOriginalDepth(int depth) { m_OriginalDepth = depth; }
    /// The form canvas's sorting order now.
    int Depth() const;

    /// The canvas group the fade drives; null before init.
    CanvasGroup* GetCanvasGroup() const { return m_CanvasGroup; }

protected:
    void OnInit(const fw::UserData& userData) override;
    void OnOpen(const fw::UserData& userData) override;
    void OnResume() override;
    void OnDepthChanged(int uiGroupDepth, int depthInUIGroup) override;

private:
    /// Fully transparent, then a new fade-in; a running one is dropped.
    void RestartFadeIn();

    Canvas* m_CachedCanvas = nullptr;
    CanvasGroup* m_CanvasGroup = nullptr;
    std::vector<Canvas*> m_CachedCanvasContainer;
    int m_OriginalDepth = 0;
};

} // namespace hh::game
