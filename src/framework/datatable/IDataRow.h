#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/core/Result.h"
#include "framework/Object.h"

namespace hh::fw {

/// One row of a data table. Row classes are default-constructible and parse themselves; a parse error names the
/// column (or field) and what is wrong with it, the table adds the file and line.
class IDataRow {
public:
    virtual ~IDataRow() = default;

    /// The row's id, valid after a successful parse.
    virtual int Id() const = 0;
    /// Parses one tab-separated text row.
    virtual Status ParseDataRow(std::string_view rowText, const UserData& userData) = 0;
    /// Parses one byte-encoded row.
    virtual Status ParseDataRow(std::span<const uint8_t> bytes, const UserData& userData) = 0;
};

} // namespace hh::fw
