#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include "framework/EventPool.h"
#include "framework/Object.h"
#include "framework/ResourceManager.h"
#include "framework/datatable/DataTable.h"
#include "framework/datatable/IDataTableHelper.h"

namespace hh::fw {

/// Owns the data tables, one per row class and name, and reads them from table assets asynchronously.
class DataTableManager : public Object {
public:
    /// Starts with the DefaultDataTableHelper.
    DataTableManager(ResourceManager& resources, EventPool& events);
    ~DataTableManager() override;

    /// The helper that splits table assets into rows.
    void SetHelper(std::unique_ptr<IDataTableHelper> helper);

    /// Lets tables of TRow be created by its class name ("MyGame.DRPlayer").
    template <DataRowType TRow>
    void RegisterRowType(std::string rowTypeName) {
        m_RowTypes.insert_or_assign(std::move(rowTypeName), RowType{typeid(TRow), [](std::string typeName,
                                                                                     std::string tableName) {
                                        return std::unique_ptr<DataTableBase>(
                                            new DataTable<TRow>(std::move(typeName), std::move(tableName)));
                                    }});
    }
    bool HasRowType(std::string_view rowTypeName) const { return m_RowTypes.find(rowTypeName) != m_RowTypes.end(); }

    /// A new empty table; null (logged) when one of that row class and name exists.
    template <DataRowType TRow>
    DataTable<TRow>* CreateDataTable(std::string name = "") {
        return static_cast<DataTable<TRow>*>(
            Insert(std::make_unique<DataTable<TRow>>(RowTypeNameOf(typeid(TRow)), std::move(name))));
    }
    /// By registered class name; null when the name is not registered (silently: the game probes names) or the
    /// table exists (logged).
    DataTableBase* CreateDataTable(std::string_view rowTypeName, std::string name = "");

    template <DataRowType TRow>
    bool HasDataTable(std::string_view name = "") const {
        return Find(typeid(TRow), name) != nullptr;
    }
    /// Null when there is no such table.
    template <DataRowType TRow>
    DataTable<TRow>* GetDataTable(std::string_view name = "") const {
        return static_cast<DataTable<TRow>*>(Find(typeid(TRow), name));
    }
    DataTableBase* GetDataTable(std::type_index rowType, std::string_view name = "") const {
        return Find(rowType, name);
    }
    template <DataRowType TRow>
    bool DestroyDataTable(std::string_view name = "") {
        return Destroy(typeid(TRow), name);
    }
    bool DestroyDataTable(const DataTableBase& table) { return Destroy(table.RowType(), table.Name()); }
    size_t Count() const { return m_Tables.size(); }

    /// Loads the asset on a later frame (as bytes when its name ends in ".bytes", else as text), adds its rows to
    /// the table, and raises LoadDataTableSuccess or LoadDataTableFailure with the user data.
    void ReadData(const DataTableBase& table, const std::string& assetName, int priority, UserData userData = {});

private:
    struct RowType {
        std::type_index type;
        std::function<std::unique_ptr<DataTableBase>(std::string rowTypeName, std::string tableName)> make;
    };
    using Key = std::pair<std::type_index, std::string>;

    DataTableBase* Insert(std::unique_ptr<DataTableBase> table);
    DataTableBase* Find(std::type_index rowType, std::string_view name) const;
    bool Destroy(std::type_index rowType, std::string_view name);
    std::string RowTypeNameOf(std::type_index rowType) const;
    Status Parse(DataTableBase& table, const Asset& asset, const UserData& userData) const;
    void FireFailure(const std::string& assetName, const std::string& error, const UserData& userData);

    ResourceManager& m_Resources;
    EventPool& m_Events;
    std::unique_ptr<IDataTableHelper> m_Helper;
    std::map<std::string, RowType, std::less<>> m_RowTypes;
    std::map<Key, std::unique_ptr<DataTableBase>> m_Tables;
};

} // namespace hh::fw
