#pragma once
#include <concepts>
#include <map>
#include <memory>

#include <fmt/format.h>

#include "framework/datatable/DataTableBase.h"
#include "framework/datatable/IDataRow.h"

namespace hh::fw {

template <class T>
concept DataRowType = std::derived_from<T, IDataRow> && std::default_initializable<T>;

/// Rows of one row class by id. Rows never change once added and keep their address while the table lives.
template <DataRowType TRow>
class DataTable final : public DataTableBase {
public:
    DataTable(std::string rowTypeName, std::string name)
        : DataTableBase(typeid(TRow), std::move(rowTypeName), std::move(name)) {}

    /// The row, or null when the table has none with that id.
    const TRow* GetDataRow(int id) const {
        auto it = m_Rows.find(id);
        return it == m_Rows.end() ? nullptr : it->second.get();
    }
    bool HasDataRow(int id) const override { return m_Rows.contains(id); }
    size_t Count() const override { return m_Rows.size(); }

    /// Parses one row and adds it; fails on a parse error or an id already in the table.
    Status AddDataRow(std::string_view rowText, const UserData& userData = {}) { return AddOne(rowText, userData); }
    Status AddDataRow(std::span<const uint8_t> bytes, const UserData& userData = {}) {
        return AddOne(bytes, userData);
    }

    Status AddDataRows(const std::vector<TextRow>& rows, std::string_view fileName,
                       const UserData& userData) override {
        return AddAll(rows, fileName, userData, [](const TextRow& row) { return row.text; });
    }
    Status AddDataRows(const std::vector<ByteRow>& rows, std::string_view fileName,
                       const UserData& userData) override {
        return AddAll(rows, fileName, userData, [](const ByteRow& row) { return row.bytes; });
    }

    /// False when there was no such row.
    bool RemoveDataRow(int id) { return m_Rows.erase(id) > 0; }

private:
    template <class Content>
    Status AddOne(Content content, const UserData& userData) {
        auto row = std::make_unique<TRow>();
        if (Status s = row->ParseDataRow(content, userData); !s)
            return s;
        const int id = row->Id();
        if (m_Rows.contains(id))
            return Error{fmt::format("duplicate row id {}", id)};
        m_Rows.emplace(id, std::move(row));
        return {};
    }

    template <class Source, class ContentOf>
    Status AddAll(const std::vector<Source>& rows, std::string_view fileName, const UserData& userData,
                  ContentOf contentOf) {
        // Staged so a bad row leaves the table as it was.
        std::map<int, std::pair<std::unique_ptr<TRow>, const Source*>> staged;
        for (const Source& source : rows) {
            auto row = std::make_unique<TRow>();
            if (Status s = row->ParseDataRow(contentOf(source), userData); !s)
                return Error{fmt::format("{}: {}: {}", fileName, DescribeRow(source), s.ErrorMessage())};
            const int id = row->Id();
            if (auto first = staged.find(id); first != staged.end())
                return Error{fmt::format("{}: {}: duplicate row id {} (first at {})", fileName, DescribeRow(source),
                                         id, DescribeRow(*first->second.second))};
            if (m_Rows.contains(id))
                return Error{fmt::format("{}: {}: duplicate row id {}, already in the table", fileName,
                                         DescribeRow(source), id)};
            staged.emplace(id, std::make_pair(std::move(row), &source));
        }
        for (auto& [id, entry] : staged)
            m_Rows.emplace(id, std::move(entry.first));
        return {};
    }

    std::map<int, std::unique_ptr<TRow>> m_Rows;
};

} // namespace hh::fw
