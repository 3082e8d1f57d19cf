/*
 * Prepares a form once in OnInit, fades it in on each open and resume, and shifts its canvases
 * when its depth changes. OnInit must run first, because it finds or adds the canvas and canvas
 * group that the fade and the sorting use.
 */
#include "game/ui/UGuiForm.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/GameContext.h"
#include "game/common/GameSound.h"
#include "game/ui/LocalizedLabel.h"
#include "game/ui/UGuiGroupHelper.h"
#include "game/ui/UIExtension.h"

namespace hh::game {

namespace {

template <class T>
T& GetOrAdd(GameObject& object) {
    if (T* existing = object.GetComponent<T>())
        return *existing;
    return object.AddComponent<T>();
}

} // namespace

void UGuiForm::SetMainFont(std::string font) {
    GameContext* context = GameContext::Current();
    HH_ASSERT(context, "the forms' font belongs to a game context: make one current first");
    if (!font.empty())
        context->mainFont = std::move(font);
}

int UGuiForm::Depth() const { return m_CachedCanvas ? m_CachedCanvas->SortingOrder() : 0; }

// Buttons and labels are collected once, here. Parts added later get no tap sound, font or
// translation, so a subclass that builds parts does so before calling this, as UIMainForm::OnInit
// does.
void UGuiForm::OnInit(const fw::UserData& userData) {
    fw::UIFormLogic::OnInit(userData);
    GameObject& form = Owner();
    m_CachedCanvas = &GetOrAdd<Canvas>(form);
    m_CachedCanvas->SetOverrideSorting(true);
    m_OriginalDepth = m_CachedCanvas->SortingOrder();
    m_CanvasGroup = &GetOrAdd<CanvasGroup>(form);
    RectTransform* rect = RectTransform::Of(form);
    (rect ? *rect : form.AddComponent<RectTransform>()).SetStretch();
    GetOrAdd<GraphicRaycaster>(form);

    // Every button of a form answers a press with the same tap, whatever it then does.
    std::vector<Button*> buttons;
    form.GetComponentsInChildren<Button>(buttons, true);
    for (Button* button : buttons)
        button->OnClick().AddListener([] { GameSound::PlayUI(GameSound::Tap); });

    const GameContext* context = GameContext::Current();
    const std::string mainFont = context ? context->mainFont : std::string();
    std::vector<Text*> labels;
    form.GetComponentsInChildren<Text>(labels, true);
    for (Text* label : labels) {
        if (!mainFont.empty())
            label->SetFont(mainFont);
        // The text is the dictionary key, so a label that starts empty has nothing to look up and
        // is left to the code that fills it.
        if (!label->GetText().empty())
            GetOrAdd<LocalizedLabel>(label->Owner()).Translate();
    }
}

void UGuiForm::OnOpen(const fw::UserData& userData) {
    fw::UIFormLogic::OnOpen(userData);
    RestartFadeIn();
}

void UGuiForm::OnResume() {
    fw::UIFormLogic::OnResume();
    RestartFadeIn();
}

void UGuiForm::RestartFadeIn() {
    m_CanvasGroup->SetAlpha(0.0f);
    // Two fades at once would both write the alpha. This stops the form's other routines too, so
    // one started before an open or resume does not survive it.
    StopAllRoutines();
    StartRoutine(UIExtension::FadeToAlpha(*m_CanvasGroup, 1.0f, FadeTime));
}

void UGuiForm::OnDepthChanged(int uiGroupDepth, int depthInUIGroup) {
    // Read before the loop below moves the form's own canvas. With original depth 5, still at 5,
    // group depth 1 and place 2, delta is 10000 + 200 - 5 + 5 = 10200: the form goes to 10205 and
    // a nested canvas at 7 to 10207. Repeating the call gives delta 0.
    const int oldDepth = Depth();
    fw::UIFormLogic::OnDepthChanged(uiGroupDepth, depthInUIGroup);
    // Every canvas of the form moves by the same amount, so nested canvases keep their order relative to the form.
    const int delta = UGuiGroupHelper::DepthFactor * uiGroupDepth + DepthFactor * depthInUIGroup - oldDepth + m_OriginalDepth;
    Owner().GetComponentsInChildren<Canvas>(m_CachedCanvasContainer, true);
    for (Canvas* canvas : m_CachedCanvasContainer)
        canvas->SetSortingOrder(canvas->SortingOrder() + delta);
    m_CachedCanvasContainer.clear();
}

} // namespace hh::game
