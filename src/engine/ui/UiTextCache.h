#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/SdfText.h"
#include "engine/render/TextLayout.h"

namespace hh {

class Text;
struct UiFontFace;

/// Text layouts kept from frame to frame: a label whose string, font, rect and settings are unchanged is not laid out
/// again, and buffers are reused, so a steady HUD lays out and allocates nothing.
class UiTextCache {
public:
    /// A label's laid-out glyphs and what they were laid out from.
    struct Entry {
        std::string text;
        const UiFontFace* face = nullptr;
        TextRect rect;
        TextSettings settings;
        std::vector<SdfGlyphQuad> quads; ///< drawable pixels
        TextRect bounds;
        float fontSize = 0.0f;           ///< the size used, best fit applied
        int lineCount = 0;
        uint64_t lastUsed = 0;
    };

    /// The label's layout for these inputs: last frame's when nothing changed, else laid out anew.
    const Entry& Layout(const Text* label, const UiFontFace& face, std::string_view text, const TextRect& rect,
                        const TextSettings& settings);
    /// Ends a frame; now and then forgets the layouts of labels that have not been drawn for a while.
    void EndFrame();
    /// Layouts built since the cache was made (for tests and benchmarks).
    uint64_t LayoutsBuilt() const { return m_Built; }
    size_t Size() const { return m_Entries.size(); }

private:
    TextLayout m_Layout;
    /// By label; an address reused by a new label has its inputs compared like any other, so no stale glyphs show.
    std::unordered_map<const Text*, Entry> m_Entries;
    uint64_t m_Frame = 0;
    uint64_t m_Built = 0;
};

} // namespace hh
