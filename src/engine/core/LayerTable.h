#pragma once
#include <array>
#include <string>
#include <string_view>

namespace hh {

/// Names of the 32 object layers; physics collision rules and cameras refer to layers by id.
class LayerTable {
public:
    static constexpr int kCount = 32;
    static constexpr int kNone = -1;

    LayerTable() {
        m_Names[0] = "Default";
        m_Names[5] = "UI";
    }

    /// The id of a named layer, or kNone (-1) when no layer has that name.
    int NameToLayer(std::string_view name) const {
        for (int i = 0; i < kCount; ++i)
            if (!m_Names[static_cast<size_t>(i)].empty() && m_Names[static_cast<size_t>(i)] == name)
                return i;
        return kNone;
    }
    const std::string& LayerToName(int layer) const { return m_Names[static_cast<size_t>(layer)]; }
    void SetName(int layer, std::string name) { m_Names[static_cast<size_t>(layer)] = std::move(name); }

private:
    std::array<std::string, kCount> m_Names;
};

} // namespace hh
