/*
 * Drives a ParticleEmitter through world ticks and compares the number of live particles with the
 * count expected from its rate and bursts. It also checks that emission follows the owner's
 * transform, and that a ParticleSystem fed without pause keeps each particle tied to its own
 * burst. Fixed steps that are exact in binary make the expected counts exact.
 */
#include <algorithm>
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "engine/render/ParticleEmitter.h"

namespace hh {
namespace {

constexpr float kStep = 0.125f; // exact in binary, so counts do not hang on rounding

ParticleEmitter& MakeEmitter(World& world) {
    auto& emitter = world.CreateObject("Sparks").AddComponent<ParticleEmitter>();
    // Far longer than the tests run, so no particle dies and Alive equals the number emitted so
    // far.
    emitter.Settings().lifetimeMin = emitter.Settings().lifetimeMax = 100.0f;
    return emitter;
}

TEST(ParticleEmitter, ASteadyRateEmitsThatManyPerSecond) {
    World world;
    ParticleEmitter& emitter = MakeEmitter(world);
    emitter.SetRate(12.0f);
    // Two seconds at 12 a second make 24. A step is worth 1.5 particles, so the emitter has to
    // carry the half over to the next step.
    for (int i = 0; i < 16; ++i)
        world.Tick(kStep);
    EXPECT_EQ(emitter.Alive(), 24u);
}

TEST(ParticleEmitter, BurstsOnStartAndEveryInterval) {
    World world;
    ParticleEmitter& emitter = MakeEmitter(world);
    emitter.SetBurst(10, 0.5f);
    world.Tick(kStep);
    EXPECT_EQ(emitter.Alive(), 10u);
    // Nine ticks in all reach 1.125 s, just past the third burst.
    for (int i = 0; i < 8; ++i)
        world.Tick(kStep);
    EXPECT_EQ(emitter.Alive(), 30u) << "bursts at 0, 0.5 and 1 s";
}

TEST(ParticleEmitter, SpraysNothingUntilEmissionIsSwitchedOnThenBurstsAtOnce) {
    World world;
    ParticleEmitter& emitter = MakeEmitter(world);
    emitter.SetBurst(10, 0.5f);
    emitter.SetRate(8.0f);
    emitter.SetEmitting(false);
    for (int i = 0; i < 16; ++i)
        world.Tick(kStep);
    EXPECT_EQ(emitter.Alive(), 0u) << "no start burst, no rate, no repeated bursts while off";
    emitter.Emit(3);
    EXPECT_EQ(emitter.Alive(), 3u) << "game code still emits by hand";

    // The burst arrives within the call, before any tick: 3 by hand plus 10.
    emitter.SetEmitting(true);
    EXPECT_EQ(emitter.Alive(), 13u) << "switched on after its start: the burst comes at once";
    // Four steps make 0.5 s, enough for one more burst of 10 and 8 * 0.5 = 4 from the rate.
    for (int i = 0; i < 4; ++i)
        world.Tick(kStep);
    EXPECT_EQ(emitter.Alive(), 13u + 10u + 4u) << "then the next burst at 0.5 s and 8 a second";
}

TEST(ParticleEmitter, EmitsFromWhereTheObjectIsAlongItsTurn) {
    World world;
    ParticleEmitter& emitter = MakeEmitter(world);
    GameObject& object = emitter.Owner();
    object.GetTransform().SetLocalPosition({5, 1, 0});
    object.GetTransform().SetLocalRotation(EulerDegreesToQuat({0, 0, 90})); // up turns to -x
    ParticleBurst& settings = emitter.Settings();
    // Without spread, gravity, drag or a range of speeds the path is a straight line: 2 m/s for
    // 0.5 s moves each particle by 1 along -x, from 5 to 4.
    settings.spreadDegrees = 0.0f;
    settings.gravity = settings.drag = 0.0f;
    settings.speedMin = settings.speedMax = 2.0f;
    world.Tick(kStep);
    emitter.Emit(8);
    world.Tick(0.5f);
    std::vector<ParticleSprite> sprites;
    emitter.AppendSprites(sprites);
    ASSERT_EQ(sprites.size(), 8u);
    for (const ParticleSprite& s : sprites) {
        EXPECT_NEAR(s.position.x, 4.0f, 1e-4f);
        EXPECT_NEAR(s.position.y, 1.0f, 1e-4f);
    }
}

TEST(ParticleSystemSteadyEmission, ParticlesKeepTheirOwnBurstsLook) {
    // A burst every step for far longer than a particle lives: emptied bursts are dropped along the way, and
    // every live particle must still show its own burst's size, on every frame.
    ParticleSystem particles;
    // Also exact in binary, so a lifetime of 0.5 s ends after exactly 32 steps.
    constexpr float dt = 1.0f / 64.0f;
    std::vector<ParticleSprite> sprites;
    for (int frame = 0; frame < 400; ++frame) {
        ParticleBurst burst;
        burst.count = 3;
        burst.lifetimeMin = burst.lifetimeMax = 0.5f;
        // The size serves as a tag: start and end are equal, so it does not change with age and
        // tells which frame emitted the particle.
        burst.sizeStart = burst.sizeEnd = float(frame);
        particles.Emit(burst);
        sprites.clear();
        particles.AppendSprites(sprites);
        std::map<int, int> perBurst;
        for (const ParticleSprite& s : sprites)
            ++perBurst[int(s.size)];
        // Grows from 1 to 32 and stays there. At frame 100 the oldest live burst is 100 + 1 - 32 =
        // 69, aged 31 steps; burst 68 has reached its 32nd step and is gone.
        const int live = std::min(frame + 1, 32); // half a second of bursts
        ASSERT_EQ(perBurst.size(), size_t(live)) << "frame " << frame;
        ASSERT_EQ(perBurst.begin()->first, frame + 1 - live) << "frame " << frame;
        for (const auto& [from, count] : perBurst)
            ASSERT_EQ(count, 3) << "frame " << frame << ", burst of frame " << from;
        // Comes after the checks, so the burst of the current frame is counted at age 0.
        particles.Update(dt);
    }
}

} // namespace
} // namespace hh
