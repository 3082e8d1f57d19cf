/*
 * Tests ParticleSystem on its own, without a world: a burst is emitted, time is advanced by hand
 * with Update, and the result is read through Alive or AppendSprites. Lifetimes, flight under
 * gravity, fading and repeatable randomness are covered.
 */
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"

namespace hh {
namespace {

ParticleBurst Burst() {
    ParticleBurst burst;
    burst.position = {0, 1, 0};
    burst.count = 50;
    // Each particle's lifetime falls between these two, so tests can pick times before the first
    // death and after the last.
    burst.lifetimeMin = 0.5f;
    burst.lifetimeMax = 1.0f;
    return burst;
}

TEST(ParticleSystem, BurstsLiveTheirLifetimeThenGo) {
    ParticleSystem particles;
    particles.Emit(Burst());
    EXPECT_EQ(particles.Alive(), 50u);
    // 0.45 s is below the shortest lifetime; the next step brings the total to 1.05 s, past the
    // longest.
    particles.Update(0.45f);
    EXPECT_EQ(particles.Alive(), 50u);
    particles.Update(0.6f);
    EXPECT_EQ(particles.Alive(), 0u);
}

TEST(ParticleSystem, FlyOutAlongTheConeAndFallUnderGravity) {
    ParticleSystem particles;
    ParticleBurst burst = Burst();
    burst.spreadDegrees = 20.0f;
    // Drag would break the plain formula for height used below.
    burst.drag = 0.0f;
    particles.Emit(burst);
    // Early enough that gravity has cost only about 0.012 of height.
    particles.Update(0.05f);
    std::vector<ParticleSprite> early;
    particles.AppendSprites(early);
    for (const ParticleSprite& s : early)
        EXPECT_GT(s.position.y, 1.0f) << "leaves upwards";
    // Launched at most 5 m/s upwards, gravity brings every particle below its start within 1.05 s... by 0.45 s
    // the fastest is at most 5 * 0.45 - 4.9 * 0.45^2 above.
    particles.Update(0.4f);
    std::vector<ParticleSprite> later;
    particles.AppendSprites(later);
    for (const ParticleSprite& s : later)
        EXPECT_LT(s.position.y, 1.0f + 5.0f * 0.45f - 4.905f * 0.45f * 0.45f + 1e-3f);
}

TEST(ParticleSystem, FadesFromStartToEndColourAndSize) {
    ParticleSystem particles;
    ParticleBurst burst = Burst();
    // Equal limits fix the lifetime at 1 s, so 0.5 s is exactly half way and the size must be the
    // mean of start and end.
    burst.lifetimeMin = burst.lifetimeMax = 1.0f;
    burst.count = 1;
    particles.Emit(burst);
    particles.Update(0.5f);
    std::vector<ParticleSprite> sprites;
    particles.AppendSprites(sprites);
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_NEAR(sprites[0].size, (burst.sizeStart + burst.sizeEnd) * 0.5f, 1e-4f);
    EXPECT_NEAR(sprites[0].colour.a, 0.5f, 1e-4f);
}

TEST(ParticleSystem, SameSeedSameSparks) {
    ParticleSystem a(42), b(42), c(43);
    // Equal seeds with equal calls must give exactly equal positions, hence no tolerance below;
    // only the seed of c differs.
    for (ParticleSystem* p : {&a, &b, &c}) {
        p->Emit(Burst());
        p->Update(0.2f);
    }
    std::vector<ParticleSprite> sa, sb, sc;
    a.AppendSprites(sa);
    b.AppendSprites(sb);
    c.AppendSprites(sc);
    ASSERT_EQ(sa.size(), sb.size());
    for (size_t i = 0; i < sa.size(); ++i)
        EXPECT_EQ(sa[i].position, sb[i].position);
    EXPECT_NE(sa[0].position, sc[0].position);
}

} // namespace
} // namespace hh
