#include "engine/render/StillShadowCasters.h"

#include <algorithm>
#include <cstring>

namespace hh {

// Bytes, not values, on both sides: a hash consistent with equality however the floats compare.
bool StillShadowCasters::Key::operator==(const Key& other) const {
    return mesh == other.mesh && std::memcmp(&world, &other.world, sizeof(world)) == 0;
}

size_t StillShadowCasters::KeyHash::operator()(const Key& key) const {
    uint64_t hash = 14695981039346656037ull ^ key.mesh;
    uint32_t words[16];
    std::memcpy(words, &key.world, sizeof(words));
    for (uint32_t word : words)
        hash = (hash ^ word) * 1099511628211ull;
    return static_cast<size_t>(hash);
}

StillShadowCasters::StillShadowCasters(int stillFrames, int settledBeforeRedraw)
    : m_StillFrames(stillFrames), m_SettledBeforeRedraw(settledBeforeRedraw) {}

void StillShadowCasters::Update(std::span<const Caster> casters, bool keptMapLost) {
    m_Previous.swap(m_FramesUnchanged);
    m_FramesUnchanged.clear();
    for (const Caster& caster : casters) {
        const Key key{caster.world, caster.mesh};
        const auto before = m_Previous.find(key);
        const int frames = before == m_Previous.end() ? 0 : before->second + 1;
        auto [at, added] = m_FramesUnchanged.emplace(key, frames);
        if (!added)
            at->second = std::max(at->second, frames);
    }
    const auto still = [this](const auto& entry) { return entry.second >= m_StillFrames; };
    bool redraw = keptMapLost || !m_Drawn;
    // A kept caster that moved or went leaves its shadow in the kept map.
    if (!redraw)
        redraw = std::any_of(m_KeptKeys.begin(), m_KeptKeys.end(),
                             [this](const Key& key) { return !m_FramesUnchanged.contains(key); });
    // Casters that settled since are drawn each frame until enough of them pay for drawing the kept map again.
    if (!redraw)
        redraw = std::count_if(m_FramesUnchanged.begin(), m_FramesUnchanged.end(), [&](const auto& entry) {
                     return still(entry) && !m_KeptKeys.contains(entry.first);
                 }) >= m_SettledBeforeRedraw;
    if (redraw) {
        m_KeptKeys.clear();
        for (const auto& entry : m_FramesUnchanged)
            if (still(entry))
                m_KeptKeys.insert(entry.first);
        m_Drawn = true;
    }
    m_RedrawKept = redraw;
    m_Kept.resize(casters.size());
    for (size_t i = 0; i < casters.size(); ++i)
        m_Kept[i] = m_KeptKeys.contains(Key{casters[i].world, casters[i].mesh}) ? 1 : 0;
}

} // namespace hh
