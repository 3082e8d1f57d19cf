/*
 * Turns the event-driven table load into one blocking call for tests: it subscribes to the success
 * and failure events, starts the loads, then pumps resources and events by hand until the count of
 * reports matches the count of names.
 */
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "framework/EventPool.h"
#include "framework/ResourceManager.h"
#include "framework/datatable/DataTableEvents.h"
#include "framework/datatable/DataTableManager.h"
#include "game/data/DataTableExtension.h"
#include "game/common/AssetUtility.h"

namespace hh::game::test {

/// Loads the named tables from their text assets through the game's LoadDataTable and runs frames until each has
/// reported; the error lists every failure.
inline Status LoadTablesNow(fw::DataTableManager& tables, fw::ResourceManager& resources, fw::EventPool& events,
                            const std::vector<std::string_view>& names) {
    size_t reported = 0;
    std::string failures;
    // Subscribed before the first load starts, so no report is missed. The handlers capture locals
    // by reference and must be unsubscribed before this function returns.
    const auto success = events.Subscribe(fw::LoadDataTableSuccessEventArgs::EventId(),
                                          [&](fw::Object*, const fw::GameEventArgs&) { ++reported; });
    const auto failure =
        events.Subscribe(fw::LoadDataTableFailureEventArgs::EventId(), [&](fw::Object*, const fw::GameEventArgs& e) {
            ++reported;
            failures += static_cast<const fw::LoadDataTableFailureEventArgs&>(e).errorMessage + "\n";
        });
    for (std::string_view name : names)
        DataTableExtension::LoadDataTable(tables, name, AssetUtility::GetDataTableAsset(name, false), {});
    // The limit of 10 frames ends the wait when a load never reports. Events are dispatched after
    // the update, so reports queued by it arrive in the same frame.
    for (int frame = 0; frame < 10 && reported < names.size(); ++frame) {
        resources.Update();
        events.Dispatch();
    }
    events.Unsubscribe(fw::LoadDataTableSuccessEventArgs::EventId(), success);
    events.Unsubscribe(fw::LoadDataTableFailureEventArgs::EventId(), failure);
    // Failures also count as reported, so they are checked first and their messages win over the
    // count.
    if (!failures.empty())
        return Error{failures};
    if (reported < names.size())
        return Error{fmt::format("only {} of {} tables reported", reported, names.size())};
    return {};
}

} // namespace hh::game::test
