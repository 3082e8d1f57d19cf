#pragma once
#include <cstdint>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/render/RenderIds.h"

namespace hh {

/// Which shadow casters go into a kept map of the still ones and which are drawn over a copy of it each frame. A
/// caster is still once it has stood with the same mesh and transform for `stillFrames` frames; the kept map is
/// drawn again only when one of its casters moved or went, when the caller says the light box or the meshes changed,
/// or when enough casters have settled since. A level's hundreds of waiting weights then cost the shadow pass nothing
/// while the characters and what they drag move.
class StillShadowCasters {
public:
    struct Caster {
        glm::mat4 world;
        MeshId mesh;
        bool operator==(const Caster&) const = default;
    };

    explicit StillShadowCasters(int stillFrames = 30, int settledBeforeRedraw = 32);

    /// Sorts this frame's casters; `keptMapLost` (a new light box or new meshes) draws the kept map anew.
    void Update(std::span<const Caster> casters, bool keptMapLost);
    /// Whether the caster at this index of the last Update is in the kept map (else it is drawn each frame).
    bool Kept(size_t index) const { return m_Kept[index] != 0; }
    /// Whether the kept map must be drawn this frame, from the casters Kept names.
    bool RedrawKept() const { return m_RedrawKept; }
    size_t KeptCount() const { return m_KeptKeys.size(); }

private:
    struct Key {
        glm::mat4 world;
        MeshId mesh;
        bool operator==(const Key& other) const;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };

    int m_StillFrames;
    int m_SettledBeforeRedraw;
    std::unordered_map<Key, int, KeyHash> m_FramesUnchanged; // of this frame's casters
    std::unordered_map<Key, int, KeyHash> m_Previous;
    std::unordered_set<Key, KeyHash> m_KeptKeys;
    std::vector<uint8_t> m_Kept;
    bool m_RedrawKept = false;
    bool m_Drawn = false;
};

} // namespace hh
