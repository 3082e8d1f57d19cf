#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "framework/datatable/BinaryRowReader.h"
#include "framework/datatable/IDataRow.h"
#include "framework/datatable/TextRowReader.h"

namespace hh::fw::test {

/// A row shaped like the game's tables: [marker, Id, note, Name, Mass (int64), Scale (float), Enabled (bool)];
/// bytes hold the same fields in order.
class TestItemRow final : public IDataRow {
public:
    int Id() const override { return m_Id; }
    const std::string& Name() const { return m_Name; }
    int64_t Mass() const { return m_Mass; }
    float Scale() const { return m_Scale; }
    bool Enabled() const { return m_Enabled; }

    Status ParseDataRow(std::string_view rowText, const UserData&) override {
        TextRowReader row(rowText);
        for (Status s : {row.Read(1, "Id", m_Id), row.Read(3, "Name", m_Name), row.Read(4, "Mass", m_Mass),
                         row.Read(5, "Scale", m_Scale), row.Read(6, "Enabled", m_Enabled)})
            if (!s)
                return s;
        return {};
    }

    Status ParseDataRow(std::span<const uint8_t> bytes, const UserData&) override {
        BinaryRowReader row(bytes);
        for (Status s : {row.Read("Id", m_Id), row.Read("Name", m_Name), row.Read("Mass", m_Mass),
                         row.Read("Scale", m_Scale), row.Read("Enabled", m_Enabled)})
            if (!s)
                return s;
        return {};
    }

private:
    int32_t m_Id = 0;
    std::string m_Name;
    int64_t m_Mass = 0;
    float m_Scale = 0.0f;
    bool m_Enabled = false;
};

/// Appends a 7-bit encoded unsigned value: low bits first, high bit set while more bytes follow.
inline void Append7Bit(std::vector<uint8_t>& out, uint64_t value) {
    while (value >= 0x80) {
        out.push_back(static_cast<uint8_t>(value | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<uint8_t>(value));
}

/// The byte encoding of one TestItemRow.
inline std::vector<uint8_t> EncodeItem(int32_t id, const std::string& name, int64_t mass, float scale, bool enabled) {
    std::vector<uint8_t> out;
    Append7Bit(out, static_cast<uint32_t>(id));
    Append7Bit(out, name.size());
    out.insert(out.end(), name.begin(), name.end());
    Append7Bit(out, static_cast<uint64_t>(mass));
    uint32_t bits = 0;
    static_assert(sizeof bits == sizeof scale);
    std::memcpy(&bits, &scale, sizeof bits);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
    out.push_back(enabled ? 1 : 0);
    return out;
}

} // namespace hh::fw::test
