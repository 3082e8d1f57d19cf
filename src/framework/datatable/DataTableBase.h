#pragma once
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Result.h"
#include "framework/Object.h"
#include "framework/datatable/DataRowSource.h"

namespace hh::fw {

/// What the manager knows of a table without its row type: name, size, and adding rows from an asset.
class DataTableBase {
public:
    DataTableBase(std::type_index rowType, std::string rowTypeName, std::string name)
        : m_RowType(rowType), m_RowTypeName(std::move(rowTypeName)), m_Name(std::move(name)) {}
    virtual ~DataTableBase() = default;
    DataTableBase(const DataTableBase&) = delete;
    DataTableBase& operator=(const DataTableBase&) = delete;

    std::type_index RowType() const { return m_RowType; }
    /// The registered row class name ("MyGame.DRPlayer"), or the C++ type name when none was registered.
    const std::string& RowTypeName() const { return m_RowTypeName; }
    /// "" for the unnamed table of a row type.
    const std::string& Name() const { return m_Name; }
    virtual size_t Count() const = 0;
    virtual bool HasDataRow(int id) const = 0;

    /// Adds every row or none: a row that does not parse or repeats an id fails naming the file and line.
    virtual Status AddDataRows(const std::vector<TextRow>& rows, std::string_view fileName,
                               const UserData& userData) = 0;
    virtual Status AddDataRows(const std::vector<ByteRow>& rows, std::string_view fileName,
                               const UserData& userData) = 0;

private:
    std::type_index m_RowType;
    std::string m_RowTypeName;
    std::string m_Name;
};

} // namespace hh::fw
