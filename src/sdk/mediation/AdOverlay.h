#pragma once
#include <functional>
#include <string>

namespace hh {
class GameObject;
class Text;
class World;
} // namespace hh

namespace hh::sdk {

/// What the mediation stand-in draws: a full-screen "Advertisement" with a countdown and a close button on top
/// of everything, and a banner strip at the bottom. Built on first use under the given parent.
class AdOverlay {
public:
    /// Turns a text of the overlay (its English words) into the player's language.
    using Translate = std::function<std::string(const std::string&)>;

    AdOverlay(World& world, GameObject* parent) : m_World(world), m_Parent(parent) {}

    /// Captions shown from now on go through it; none shows them as written.
    void SetTranslate(Translate translate) { m_Translate = std::move(translate); }

    void ShowFullscreen(const std::string& caption, std::function<void()> onClose, std::function<void()> onClick);
    /// Seconds left of the countdown; the close button appears once `closable`.
    void SetCountdown(float remaining, bool closable);
    void HideFullscreen();
    bool FullscreenShown() const;
    /// The countdown as drawn ("5", "Reward in 12"...), for tests.
    std::string CountdownText() const;
    /// The full-screen ad's caption as drawn, for tests.
    std::string CaptionText() const;
    bool CloseButtonShown() const;
    /// The close button while it shows, else null: what a person taps to leave the ad.
    GameObject* CloseButton() const { return CloseButtonShown() ? m_Close : nullptr; }
    /// Seconds left of the full-screen ad's countdown (0 or less once it has run out).
    float Remaining() const { return m_Remaining; }

    void ShowBanner(bool shown);
    bool BannerShown() const;

private:
    void BuildFullscreen();
    void BuildBanner();
    std::string Translated(const std::string& text) const { return m_Translate ? m_Translate(text) : text; }

    World& m_World;
    GameObject* m_Parent;
    GameObject* m_Fullscreen = nullptr;
    Text* m_Caption = nullptr;
    Text* m_Countdown = nullptr;
    GameObject* m_Close = nullptr;
    GameObject* m_Banner = nullptr;
    Text* m_BannerCaption = nullptr;
    Translate m_Translate;
    float m_Remaining = 0.0f;
    std::function<void()> m_OnClose;
    std::function<void()> m_OnClick;
};

} // namespace hh::sdk
