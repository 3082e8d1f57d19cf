/*
 * Keeps tables in a map keyed by row type and table name, and fills them from assets that load
 * asynchronously. Both ways of creating a table end in Insert, which takes ownership and refuses a
 * second table under the same key. ReadData remembers the key rather than the table, and when the
 * asset arrives Parse has the helper split it and the table add the rows. Each finished load ends
 * in a success or a failure event carrying the caller's user data.
 */
#include "framework/datatable/DataTableManager.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "framework/datatable/DataTableEvents.h"
#include "framework/datatable/DefaultDataTableHelper.h"
#include "framework/LoadEventArgs.h"

namespace hh::fw {
namespace {

std::string Demangle(const char* mangled) {
    int status = 0;
    // With a null buffer the ABI allocates the result with malloc, so it is copied into `name` and
    // then released with free. On failure the result is null, the mangled name is used instead,
    // and free accepts the null.
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : mangled;
    std::free(readable);
    return name;
}

bool IsByteAsset(std::string_view assetName) {
    constexpr std::string_view kBytes = ".bytes";
    // The length test must come first: for a shorter name the subtraction would wrap around and
    // substr would throw. The match is case-sensitive, so "Player.BYTES" is read as text.
    return assetName.size() >= kBytes.size() && assetName.substr(assetName.size() - kBytes.size()) == kBytes;
}

} // namespace

DataTableManager::DataTableManager(ResourceManager& resources, EventPool& events)
    : m_Resources(resources), m_Events(events), m_Helper(std::make_unique<DefaultDataTableHelper>()) {}

DataTableManager::~DataTableManager() = default;

void DataTableManager::SetHelper(std::unique_ptr<IDataTableHelper> helper) {
    HH_ASSERT(helper, "a data table manager needs a helper");
    m_Helper = std::move(helper);
}

DataTableBase* DataTableManager::CreateDataTable(std::string_view rowTypeName, std::string name) {
    auto it = m_RowTypes.find(rowTypeName);
    if (it == m_RowTypes.end())
        return nullptr;
    return Insert(it->second.make(it->first, std::move(name)));
}

DataTableBase* DataTableManager::Insert(std::unique_ptr<DataTableBase> table) {
    Key key{table->RowType(), table->Name()};
    if (m_Tables.contains(key)) {
        Log::Error("data table '{}' named '{}' already exists", table->RowTypeName(), table->Name());
        return nullptr;
    }
    // Taken before the move empties `table`. Moving the unique_ptr leaves the object where it is,
    // so the pointer stays valid until Destroy erases the entry.
    DataTableBase* created = table.get();
    m_Tables.emplace(std::move(key), std::move(table));
    return created;
}

DataTableBase* DataTableManager::Find(std::type_index rowType, std::string_view name) const {
    auto it = m_Tables.find(Key{rowType, std::string(name)});
    return it == m_Tables.end() ? nullptr : it->second.get();
}

bool DataTableManager::Destroy(std::type_index rowType, std::string_view name) {
    return m_Tables.erase(Key{rowType, std::string(name)}) > 0;
}

std::string DataTableManager::RowTypeNameOf(std::type_index rowType) const {
    // A linear scan, since the map is keyed by name. If a type is registered under several names,
    // the first in string order is returned.
    for (const auto& [name, type] : m_RowTypes)
        if (type.type == rowType)
            return name;
    return Demangle(rowType.name());
}

void DataTableManager::ReadData(const DataTableBase& table, const std::string& assetName, int priority,
                                UserData userData) {
    // The table is found again by key on completion: it may have been destroyed meanwhile.
    m_Resources.LoadText(
        assetName, priority,
        [this, key = Key{table.RowType(), table.Name()}](const Asset& asset, float duration, const UserData& data) {
            // A table destroyed and created again under the same key while the load was pending is
            // found here and receives the rows.
            auto it = m_Tables.find(key);
            if (it == m_Tables.end())
                return FireFailure(asset.name,
                                   fmt::format("{}: the table '{}' was destroyed before its data arrived", asset.name,
                                               key.second),
                                   data);
            if (Status parsed = Parse(*it->second, asset, data); !parsed)
                return FireFailure(asset.name, parsed.ErrorMessage(), data);
            FireLoadSuccess<LoadDataTableSuccessEventArgs>(m_Events, this, asset.name, duration, data);
        },
        [this](const std::string& name, const std::string& error, const UserData& data) {
            FireFailure(name, error, data);
        },
        std::move(userData));
}

Status DataTableManager::Parse(DataTableBase& table, const Asset& asset, const UserData& userData) const {
    if (IsByteAsset(asset.name)) {
        const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(asset.text.data()), asset.text.size());
        auto rows = m_Helper->SplitBytes(bytes, asset.name);
        if (!rows)
            return rows.TakeError();
        // The rows are views into the asset's text, so they are parsed here, while the asset is
        // still at hand, and not kept for later.
        return table.AddDataRows(*rows, asset.name, userData);
    }
    auto rows = m_Helper->SplitText(asset.text, asset.name);
    if (!rows)
        return rows.TakeError();
    return table.AddDataRows(*rows, asset.name, userData);
}

void DataTableManager::FireFailure(const std::string& assetName, const std::string& error, const UserData& userData) {
    FireLoadFailure<LoadDataTableFailureEventArgs>(m_Events, this, assetName, error, userData);
}

} // namespace hh::fw
