/*
 * Builds and drives two overlay canvases, a full-screen ad and a banner strip. Each is built on
 * its first show and afterwards only switched active or inactive, so its widget pointers stay null
 * until then. The owner calls ShowFullscreen with the button callbacks, feeds SetCountdown as time
 * passes and ends with HideFullscreen, since nothing here keeps time. The button listeners are
 * wired once, at build, and read the current callbacks at each press.
 */
#include "sdk/mediation/AdOverlay.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "sdk/mediation/OverlayWidgets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEventSystem.h"

namespace hh::sdk {
namespace {

/// Above every game canvas: nothing of the game can be touched while an ad is up.
constexpr int kFullscreenSortingOrder = 32000;
// Below the full-screen order, so an ad also covers the banner.
constexpr int kBannerSortingOrder = 31000;

} // namespace

void AdOverlay::BuildFullscreen() {
    GameObject& root = MakeOverlayCanvas(m_World, m_Parent, "[Mediation] Advertisement", kFullscreenSortingOrder);
    AddPanel(root, "Backdrop", {0.0f, 0.0f}, {1.0f, 1.0f}, {0, 0}, glm::vec4(0.05f, 0.05f, 0.08f, 0.96f));
    GameObject& body = AddPanel(root, "Ad", {0.15f, 0.2f}, {0.85f, 0.8f}, {0, 0}, glm::vec4(0.2f, 0.45f, 0.8f, 1.0f));
    body.AddComponent<Button>().OnClick().AddListener([this] {
        if (m_OnClick)
            m_OnClick();
    });
    m_Caption = &AddLabel(body, "Caption", "Advertisement", 48, glm::vec4(1.0f));
    GameObject& countdown = AddPanel(root, "Countdown", {1.0f, 1.0f}, {1.0f, 1.0f}, {160, 60}, glm::vec4(0.0f));
    countdown.GetComponent<RectTransform>()->SetAnchoredPosition({-100.0f, -50.0f});
    m_Countdown = &AddLabel(countdown, "Text", "", 28, glm::vec4(1.0f));
    m_Close = &AddPanel(root, "Close", {1.0f, 1.0f}, {1.0f, 1.0f}, {64, 64}, glm::vec4(0.9f, 0.9f, 0.9f, 1.0f));
    m_Close->GetComponent<RectTransform>()->SetAnchoredPosition({-50.0f, -50.0f});
    AddLabel(*m_Close, "X", "X", 36, glm::vec4(0.1f, 0.1f, 0.1f, 1.0f));
    m_Close->AddComponent<Button>().OnClick().AddListener([this] {
        if (m_OnClose)
            m_OnClose();
    });
    m_Fullscreen = &root;
}

void AdOverlay::ShowFullscreen(const std::string& caption, std::function<void()> onClose,
                               std::function<void()> onClick) {
    if (!m_Fullscreen)
        BuildFullscreen();
    // Replacing the stored callbacks is enough for a new ad, because the listeners read these
    // members when pressed.
    m_OnClose = std::move(onClose);
    m_OnClick = std::move(onClick);
    m_Caption->SetText(Translated(caption));
    // Hidden again for each ad, so the first closable SetCountdown is a real change and moves the
    // focus.
    m_Close->SetActive(false);
    m_Remaining = 0.0f;
    m_Fullscreen->SetActive(true);
}

void AdOverlay::SetCountdown(float remaining, bool closable) {
    if (!m_Fullscreen)
        return;
    m_Remaining = remaining;
    // Rounds up: 4.2 seconds left reads "5", and the text empties only once the time is at 0 or
    // below.
    m_Countdown->SetText(remaining > 0.0f ? fmt::format("{}", static_cast<int>(std::ceil(remaining))) : "");
    // Calls come on every tick, so focus moves only when the button changes state and is not
    // pulled back each frame.
    if (m_Close->ActiveSelf() == closable)
        return;
    m_Close->SetActive(closable);
    // Keyboard and gamepad focus starts on the way out, never on the ad itself (Enter would open it).
    if (UiEventSystem* ui = UiEventSystem::Of(m_World); ui && closable)
        ui->Focus(m_Close->GetComponent<Button>());
}

void AdOverlay::HideFullscreen() {
    if (m_Fullscreen)
        m_Fullscreen->SetActive(false);
    m_OnClose = nullptr;
    m_OnClick = nullptr;
}

bool AdOverlay::FullscreenShown() const { return m_Fullscreen && m_Fullscreen->ActiveSelf(); }
std::string AdOverlay::CaptionText() const { return m_Caption ? m_Caption->GetText() : std::string(); }
std::string AdOverlay::CountdownText() const { return m_Countdown ? m_Countdown->GetText() : std::string(); }
// FullscreenShown must be tested first: it is true only after the build, which also sets m_Close.
bool AdOverlay::CloseButtonShown() const { return FullscreenShown() && m_Close->ActiveSelf(); }

void AdOverlay::BuildBanner() {
    GameObject& root = MakeOverlayCanvas(m_World, m_Parent, "[Mediation] Banner", kBannerSortingOrder);
    GameObject& strip = AddPanel(root, "Strip", {0.5f, 0.0f}, {0.5f, 0.0f}, {320, 50}, glm::vec4(0.85f, 0.85f, 0.2f, 1.0f));
    strip.GetComponent<RectTransform>()->SetPivot({0.5f, 0.0f});
    strip.GetComponent<RectTransform>()->SetAnchoredPosition({0.0f, 0.0f});
    m_BannerCaption = &AddLabel(strip, "Caption", "Advertisement", 20, glm::vec4(0.1f, 0.1f, 0.1f, 1.0f));
    m_Banner = &root;
}

void AdOverlay::ShowBanner(bool shown) {
    // Hiding a banner that was never shown must not build its canvas.
    if (!m_Banner && !shown)
        return;
    if (!m_Banner)
        BuildBanner();
    // Translated anew at each show, so a changed translator takes effect.
    if (shown)
        m_BannerCaption->SetText(Translated("Advertisement"));
    m_Banner->SetActive(shown);
}

bool AdOverlay::BannerShown() const { return m_Banner && m_Banner->ActiveSelf(); }

} // namespace hh::sdk
