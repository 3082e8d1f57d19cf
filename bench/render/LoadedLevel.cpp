#include "render/LoadedLevel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/kits/InputAxes.h"
#include "engine/kits/Joystick.h"
#include "framework/entity/EntityManager.h"
#include "game/common/GameEntry.h"
#include "game/data/PartnerData.h"
#include "game/data/WeightData.h"
#include "game/entities/Partner.h"
#include "game/entities/Player.h"
#include "game/entities/Weight.h"
#include "game/flow/DefaultGame.h"
#include "game/ui/UIMainForm.h"
#include "render/GameOnScreen.h"

namespace hh::bench {
namespace {

/// The player's share of the 60 dragged weights; each partner carries 8.
constexpr int kPlayerWeights = 44;
/// Strength that lets the player drag 44 weights of every kind at level 1.
constexpr int64_t kPlayerStrength = 400;
/// Frames the boot and each walk of the set-up may take.
constexpr int kSetUpFrames = 900;
/// Where the characters stand before they take their loads: the level's born point is south of the finish line, the
/// weights north of it, and the path between the spawner areas runs north from here.
constexpr float kPastFinishLineZ = 7.0f;

Joystick* Stick() {
    InputAxes* axes = game::GameEntry::Input();
    return axes ? axes->Find(game::UIMainForm::JoystickName) : nullptr;
}

game::Partner* PartnerOf(const game::PartnerData& record) {
    fw::EntityManager* entities = game::GameEntry::Entity();
    fw::FrameworkEntity* entity = entities ? entities->GetEntity(record.Id()) : nullptr;
    return entity ? dynamic_cast<game::Partner*>(&entity->Logic()) : nullptr;
}

/// The player and the partners shown, in that order; empty until all three are.
std::vector<game::Character*> Characters(const game::DefaultGame& game) {
    std::vector<game::Character*> characters;
    if (!game.Player() || !game.MainForm() || game.PartnerDatas().size() != 2)
        return {};
    characters.push_back(game.Player());
    for (const auto& record : game.PartnerDatas()) {
        game::Partner* partner = PartnerOf(*record);
        if (!partner)
            return {};
        characters.push_back(partner);
    }
    return characters;
}

int Carried(const game::Character& character) {
    int count = 0;
    for (const auto& group : character.CurrentWeights())
        count += static_cast<int>(group.size());
    return count;
}

/// Pushes the stick up (away from the camera) until the player has crossed the finish line from its born point, so
/// the walks that follow keep the load on the weights' side of the line. False when it never got there.
bool WalkPastFinishLine(GameOnScreen& screen, Joystick& stick, const game::Player& player) {
    for (int frame = 0; frame < kSetUpFrames && player.CachedTransform().Position().z < kPastFinishLineZ; ++frame) {
        stick.SetGamepadAxes(0.0f, 1.0f);
        screen.Simulate();
    }
    stick.SetGamepadAxes(0.0f, 0.0f);
    return player.CachedTransform().Position().z >= kPastFinishLineZ;
}

} // namespace

bool LoadedLevel::SetUp(GameOnScreen& screen, std::string& error) {
    game::DefaultGame* game = nullptr;
    for (int frame = 0; frame < kSetUpFrames && m_Characters.empty(); ++frame) {
        screen.Simulate();
        game = screen.Game();
        if (game)
            m_Characters = Characters(*game);
    }
    Joystick* stick = Stick();
    if (m_Characters.empty() || !stick) {
        error = "the level, the player, both partners or the main form did not come up";
        return false;
    }
    auto& player = dynamic_cast<game::Player&>(*m_Characters[0]);
    if (!WalkPastFinishLine(screen, *stick, player)) {
        error = "the player did not walk past the finish line";
        return false;
    }
    // Strength through the player's own operation (saved as the game saves it), the partners through their panels.
    player.UpdatePlayerStrength(kPlayerStrength);
    game->MainForm()->OnUnlockButtonClicked(0);
    game->MainForm()->OnUnlockButtonClicked(1);
    // The partners start at the born point too: they take their loads once they have crossed the line.
    const auto partnersPast = [this] {
        return std::all_of(m_Characters.begin() + 1, m_Characters.end(), [](const game::Character* partner) {
            return partner->CachedTransform().Position().z >= kPastFinishLineZ;
        });
    };
    for (int frame = 0; frame < kSetUpFrames && !partnersPast(); ++frame)
        screen.Simulate();
    if (!partnersPast()) {
        error = "the partners did not set off to work";
        return false;
    }
    m_SteerFrom = screen.GetWorld().GetClock().Time();
    return true;
}

void LoadedLevel::BeforeFrame(World& world) {
    // The player walks up the path from where it stands and back, again and again, as a thumb would steer it: the
    // push follows a sine, so the walk never goes behind the start (toward the line, which would pay for the load).
    if (Joystick* stick = Stick())
        stick->SetGamepadAxes(0.0f, static_cast<float>(std::sin((world.GetClock().Time() - m_SteerFrom) * 1.6)));
    TopUpWeights();
}

int LoadedLevel::Dragged() const {
    int count = 0;
    for (const game::Character* character : m_Characters)
        count += Carried(*character);
    return count;
}

/// Gives the player its share of the 60 dragged weights and each partner what it may carry (8), through the game's
/// own pick-up, taking waiting weights in their spawners' order; run every frame, it tops up what deliveries took. A
/// partner near the finish line gets none (it would be paid for them at once); it fills up again on its way back.
void LoadedLevel::TopUpWeights() {
    fw::EntityManager* entities = game::GameEntry::Entity();
    if (!entities)
        return;
    std::vector<game::Weight*> waiting;
    for (fw::FrameworkEntity* entity : entities->GetAllLoadedEntities()) {
        auto* weight = dynamic_cast<game::Weight*>(&entity->Logic());
        if (weight && weight->WeightData() && !weight->WeightData()->IsPickedUp() && weight->Owner().ActiveInHierarchy())
            waiting.push_back(weight);
    }
    auto next = waiting.begin();
    for (size_t i = 0; i < m_Characters.size(); ++i) {
        game::Character& character = *m_Characters[i];
        if (i > 0 && character.CachedTransform().Position().z < kPastFinishLineZ)
            continue;
        // A partner counts weights, the player their mass, so ask before each one.
        const auto wants = [&] {
            return next != waiting.end() && (i > 0 || Carried(character) < kPlayerWeights) &&
                   character.CanCarryMore((*next)->WeightData()->Weight());
        };
        for (; wants(); ++next)
            (*next)->PickedUpByCharacter(character);
    }
}

} // namespace hh::bench
