#pragma once
#include <map>
#include <string>

#include "framework/EventSubscriptions.h"
#include "game/flow/ProcedureBase.h"

namespace hh::game {

/// Loads the configuration "DefaultConfig", the six data tables and the dictionary "Default", and moves on to
/// ProcedureChangeScene with the first level scene once all eight of its own loads have succeeded. A failure of one
/// of its loads stops the program (exit code 3) with the loader's message, which names the file and the place.
class ProcedurePreload final : public ProcedureBase {
public:
    std::string_view Name() const override { return "ProcedurePreload"; }

    void OnEnter(fw::ProcedureManager& owner) override;
    void OnUpdate(fw::ProcedureManager& owner, float elapsed, float realElapsed) override;
    void OnLeave(fw::ProcedureManager& owner, bool isShutdown) override;

    /// Asset name → loaded, one entry per request.
    const std::map<std::string, bool>& LoadedFlags() const { return m_LoadedFlag; }

private:
    void LoadConfig(std::string_view configName);
    void LoadDataTable(std::string_view dataTableName);
    void LoadDictionary(std::string_view dictionaryName);
    /// True when the load was asked for by this procedure.
    bool IsMine(const fw::UserData& userData) const { return userData.get() == this; }
    void OnLoadSuccess(const std::string& assetName, const fw::UserData& userData);
    void OnLoadFailure(const std::string& errorMessage, const fw::UserData& userData);

    std::map<std::string, bool> m_LoadedFlag;
    fw::EventSubscriptions m_Subscriptions;
};

} // namespace hh::game
