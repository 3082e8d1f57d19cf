// The main form's release buttons and carry bar.
#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/GameEntry.h"
#include "game/common/GameText.h"
#include "game/data/PlayerData.h"
#include "game/ui/MainFormLabels.h"
#include "game/ui/UIMainForm.h"

namespace hh::game {
namespace {

/// Release buttons take at most this many columns; past that a column runs longer than its group.
constexpr size_t kReleaseButtonColumns = 2;

} // namespace

// The groups are stored first because the later steps read them from the member: labels go by
// index, and UpdateStrengthBarValue sums their masses. Placing waits until the buttons are created
// and removed, since the column layout depends on how many there are.
void UIMainForm::UpdateReleaseUI(std::vector<ReleaseGroup> groups) {
    m_ReleaseGroups = std::move(groups);
    const size_t count = m_ReleaseGroups.size();
    // Buttons go only from the end, so a button's index is always its group's.
    while (m_ReleaseButtons.size() > count) {
        // The click listener captured its index when the button was made, so taking one from the
        // middle would leave later buttons releasing from the wrong group.
        Owner().GetWorld().Destroy(*m_ReleaseButtons.back());
        m_ReleaseButtons.pop_back();
    }
    for (size_t i = 0; i < count; ++i) {
        GameObject* button = GetOrCreateOneReleaseButton(static_cast<int>(i));
        const ReleaseGroup& group = m_ReleaseGroups[i];
        // A group with a count of zero still has its button, and the text on it stays as it was.
        if (button && group.Count > 0)
            SetChildLabel(button, "InfoText", fmt::format("{}\nx{}", GameText(group.Name), group.Count));
    }
    PlaceReleaseButtons();
    // The bar slides when the list of groups turns from empty to filled or back. Calling
    // ShowStrengthBar on each update would kill and restart a slide still under way.
    if (!m_ShowStrengthBarUI && count > 0)
        ShowStrengthBar(true);
    else if (m_ShowStrengthBarUI && count == 0)
        ShowStrengthBar(false);
    UpdateStrengthBarValue();
}

GameObject* UIMainForm::GetOrCreateOneReleaseButton(int index) {
    if (index < static_cast<int>(m_ReleaseButtons.size()))
        return m_ReleaseButtons[static_cast<size_t>(index)];
    if (!m_Widgets.ReleaseButtonTemplate || !m_Widgets.ReleaseButtonGroup)
        return nullptr;
    Result<GameObject*> made = m_Widgets.ReleaseButtonTemplate->Instantiate(Owner().GetWorld(),
                                                                            m_Widgets.ReleaseButtonGroup);
    if (!made) {
        Log::Error("main form: release button: {}", made.ErrorMessage());
        return nullptr;
    }
    GameObject& button = **made;
    // The click is wired here, once per button: a tap releases one weight of this button's group.
    if (Button* control = button.GetComponentInChildren<Button>(true))
        control->OnClick().AddListener([this, index] { OnReleaseButtonClicked(index); });
    // Read before PlaceReleaseButtons moves the new copy, so this is the spot for index 0, from
    // which the row and column steps are counted.
    if (const RectTransform* rect = RectTransform::Of(button))
        m_ReleaseButtonOrigin = rect->AnchoredPosition();
    m_ReleaseButtons.push_back(&button);
    return &button;
}

void UIMainForm::PlaceReleaseButtons() {
    if (!m_Widgets.ReleaseButtonGroup)
        return;
    const RectTransform* group = RectTransform::Of(*m_Widgets.ReleaseButtonGroup);
    if (!group)
        return;
    // As many rows as the group is tall: it stretches with the screen, so a landscape screen wraps four buttons into
    // two columns where a portrait one keeps them in one. On a screen too flat for that, the columns grow instead of
    // running across the world.
    const float rowStep = std::abs(m_Widgets.ReleaseButtonStep.y);
    for (size_t i = 0; i < m_ReleaseButtons.size(); ++i) {
        RectTransform* rect = RectTransform::Of(*m_ReleaseButtons[i]);
        if (!rect)
            continue;
        const size_t count = m_ReleaseButtons.size();
        size_t rows = count;
        // A zero step would divide by zero below; in that case rows stays at the button count,
        // which makes a single column.
        if (rowStep > 0.0f) {
            const float room = group->Size().y - rect->Size().y;
            // The first row needs just the button's own height, hence the 1 added to the steps
            // that fit in what is left. With 250 units of room and a step of 100 that is 3 rows,
            // so of four buttons the last starts a second column. With no room it is 1, which the
            // next line raises to 2 for four buttons and 3 for five.
            rows = room > 0.0f ? 1 + static_cast<size_t>(room / rowStep) : 1;
            rows = std::max(rows, (count + kReleaseButtonColumns - 1) / kReleaseButtonColumns);
        }
        const glm::vec2 at = m_ReleaseButtonOrigin + m_Widgets.ReleaseButtonStep * static_cast<float>(i % rows) +
                             m_Widgets.ReleaseButtonColumnStep * static_cast<float>(i / rows);
        if (rect->AnchoredPosition() != at)
            rect->SetAnchoredPosition(at);
    }
}

// Moves the bar along x and leaves y to PlaceStrengthBar. That is why the slide reads y afresh at
// each step: a y captured at the start would undo a move made meanwhile. The flag is set even
// without a bar, as UpdateReleaseUI compares against it.
void UIMainForm::ShowStrengthBar(bool isShow) {
    m_ShowStrengthBarUI = isShow;
    RectTransform* bar = m_Widgets.m_StrengthBar;
    if (!bar)
        return;
    const float x = isShow ? StrengthBarShownX : StrengthBarHiddenX;
    // An older slide still running would go on writing x against the new one, or against the
    // direct placement below.
    m_StrengthBarSlide.Kill();
    TweenManager* tweens = GameEntry::Tweens();
    if (!tweens) {
        bar->SetAnchoredPosition({x, bar->AnchoredPosition().y});
        return;
    }
    m_StrengthBarSlide = tweens->To<float>([bar] { return bar->AnchoredPosition().x; },
                                           [bar](float at) { bar->SetAnchoredPosition({at, bar->AnchoredPosition().y}); },
                                           x, m_ShowStrengthBarDuration)
                             .SetEase(Ease::InOutBack);
}

// Fill width and band both come from carried mass over capacity. With a capacity of 200, a mass of
// 90 gives 0.45 and band 0, 120 gives 0.6 and band 1, and 260 gives 1.3, which is band 2 with the
// fill held at full length. No player data or no capacity counts as an empty bar.
void UIMainForm::UpdateStrengthBarValue() {
    int64_t total = 0;
    for (const ReleaseGroup& group : m_ReleaseGroups)
        total += group.Mass;
    const int64_t capacity = PlayerData ? PlayerData->MaxWeight() : 0;
    float ratio = capacity > 0 ? static_cast<float>(total) / static_cast<float>(capacity) : 0.0f;
    int band = 0;
    if (ratio >= 0.8f) {
        band = 2;
        ratio = std::min(ratio, 1.0f);
    } else if (ratio >= 0.5f) {
        band = 1;
    }
    TweenManager* tweens = GameEntry::Tweens();
    if (Image* fill = m_Widgets.m_StrengthBarIn) {
        RectTransform* rect = RectTransform::Of(fill->Owner());
        const glm::vec2 size(ratio * m_StrengthBarLength, StrengthBarHeight);
        m_StrengthBarFill.Kill();
        if (rect && tweens)
            m_StrengthBarFill = tweens->To<glm::vec2>([rect] { return rect->SizeDelta(); },
                                                      [rect](glm::vec2 at) { rect->SetSizeDelta(at); }, size, 0.2f);
        else if (rect)
            rect->SetSizeDelta(size);
    }
    // The width above follows every call, while the colour and face below change with the band
    // alone, so small changes in mass do not replay the face animation.
    if (band == m_StrengthBarStatus)
        return;
    m_StrengthBarStatus = band;
    const size_t entry = static_cast<size_t>(band);
    if (m_Widgets.m_StrengthBarIn)
        m_Widgets.m_StrengthBarIn->SetColor(m_Widgets.m_StrengthBarColors[entry]);
    Image* face = m_Widgets.m_StrengthBarExpress;
    if (!face)
        return;
    const std::string sprite = m_Widgets.m_ExpressImages[entry];
    // A sequence cut off here can no longer run its callback and put the earlier band's sprite
    // over the new one.
    m_StrengthBarFace.Kill();
    if (!tweens) {
        face->SetSprite(sprite);
        return;
    }
    // The face shrinks, changes and pops back.
    Transform& faceTransform = face->Owner().GetTransform();
    auto getScale = [&faceTransform] { return faceTransform.LocalScale(); };
    auto setScale = [&faceTransform](glm::vec3 scale) { faceTransform.SetLocalScale(scale); };
    // The steps run one after another, so the sprite changes at the smallest scale. The end scale
    // is a fixed 1.0 and not the scale found at the start, which may be partway through a sequence
    // that was just killed.
    m_StrengthBarFace = tweens->Sequence();
    m_StrengthBarFace.Append(tweens->To<glm::vec3>(getScale, setScale, glm::vec3(0.7f), 0.07f));
    m_StrengthBarFace.AppendCallback([face, sprite] { face->SetSprite(sprite); });
    m_StrengthBarFace.Append(tweens->To<glm::vec3>(getScale, setScale, glm::vec3(1.0f), 0.07f));
}

} // namespace hh::game
