// Prints docs/economy.md: how long each level takes with the tables under an asset root.
//   hh_economy <asset root>      e.g. hh_economy assets > docs/economy.md
#include <cstdio>
#include <string>

#include "framework/EventPool.h"
#include "framework/ResourceManager.h"
#include "framework/datatable/DataTableEvents.h"
#include "framework/datatable/DataTableManager.h"
#include "game/common/AssetUtility.h"
#include "game/common/GameContext.h"
#include "game/data/DataTableExtension.h"
#include "game/data/EconomyModel.h"

int main(int argc, char** argv) {
    using namespace hh;
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <asset root>\n", argv[0]);
        return 2;
    }
    fw::ResourceManager resources(argv[1]);
    fw::EventPool events;
    fw::DataTableManager tables(resources, events);
    game::DataTableExtension::RegisterRowTypes(tables);

    int loaded = 0;
    std::string failure;
    // Subscribed before the loads start, so no result can be missed. Success only counts, failure
    // keeps its message, and the loop below watches both.
    events.Subscribe(fw::LoadDataTableSuccessEventArgs::EventId(),
                     [&](fw::Object*, const fw::GameEventArgs&) { ++loaded; });
    events.Subscribe(fw::LoadDataTableFailureEventArgs::EventId(), [&](fw::Object*, const fw::GameEventArgs& e) {
        failure = static_cast<const fw::LoadDataTableFailureEventArgs&>(e).errorMessage;
    });
    for (std::string_view name : {"Player", "Weight"})
        game::DataTableExtension::LoadDataTable(tables, name, game::AssetUtility::GetDataTableAsset(name, false), {});
    // Loads move on through Update and report through Dispatch, so both must be pumped here. The 2
    // matches the two names above; another table needs both changed. A failure has to end the loop
    // too, as the count would then stay short.
    while (loaded < 2 && failure.empty()) {
        resources.Update();
        events.Dispatch();
    }
    if (!failure.empty()) {
        std::fprintf(stderr, "%s\n", failure.c_str());
        return 1;
    }

    game::GameContext context;
    context.entry = {.dataTable = &tables};
    // The simulation is handed only settings, so the tables reach it through the current context,
    // which must stay in force until the text is built.
    const game::GameContext::Scope current(context);
    const game::EconomySettings settings;
    const std::string markdown = game::EconomyMarkdown(game::SimulateEconomy(settings), settings);
    // Stdout carries the document and nothing else, so it can be redirected to a file; messages go
    // to stderr.
    std::fwrite(markdown.data(), 1, markdown.size(), stdout);
    return 0;
}
