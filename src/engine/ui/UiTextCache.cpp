/*
 * Keeps one laid-out text per label and rebuilds it when an input differs from the stored one.
 * Layout stamps the entry with the current frame number; EndFrame advances that number and sweeps
 * out entries with old stamps, so it has to run once a frame for ages to count frames.
 */
#include "engine/ui/UiTextCache.h"

#include "engine/render/UiResources.h"

namespace hh {
namespace {

// Both the sweep interval and the age limit. An entry last used in frame 10 survives the sweep at
// 240 (age 230) and goes at 480.
constexpr uint64_t kForgetAfterFrames = 240;

bool SameRect(const TextRect& a, const TextRect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

bool SameSettings(const TextSettings& a, const TextSettings& b) {
    return a.fontSize == b.fontSize && a.alignment == b.alignment && a.horizontalOverflow == b.horizontalOverflow &&
           a.verticalOverflow == b.verticalOverflow && a.lineSpacing == b.lineSpacing && a.bestFit == b.bestFit &&
           a.bestFitMinSize == b.bestFitMinSize && a.bestFitMaxSize == b.bestFitMaxSize &&
           a.breakOnNewline == b.breakOnNewline;
}

} // namespace

// The reference stays valid while other labels are added, but not past an EndFrame that erases the
// entry.
const UiTextCache::Entry& UiTextCache::Layout(const Text* label, const UiFontFace& face, std::string_view text,
                                              const TextRect& rect, const TextSettings& settings) {
    // A new label's entry has a null face, which cannot match, so its first call builds.
    Entry& entry = m_Entries[label];
    entry.lastUsed = m_Frame;
    if (entry.face == &face && entry.text == text && SameRect(entry.rect, rect) &&
        SameSettings(entry.settings, settings))
        return entry;
    entry.face = &face;
    entry.text.assign(text);
    entry.rect = rect;
    entry.settings = settings;
    m_Layout.Build(face.atlas, text, rect, settings);
    entry.quads.clear();
    for (const GlyphQuad& q : m_Layout.Quads())
        entry.quads.push_back({q.min, q.max, q.uvMin, q.uvMax});
    entry.bounds = m_Layout.Bounds();
    entry.fontSize = m_Layout.FontSize();
    entry.lineCount = m_Layout.LineCount();
    ++m_Built;
    return entry;
}

void UiTextCache::EndFrame() {
    ++m_Frame;
    if (m_Frame % kForgetAfterFrames != 0)
        return;
    std::erase_if(m_Entries, [this](const auto& item) { return m_Frame - item.second.lastUsed > kForgetAfterFrames; });
}

} // namespace hh
