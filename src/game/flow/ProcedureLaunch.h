#pragma once
#include "game/flow/ProcedureBase.h"

namespace hh::game {

/// The entrance: reads the build info, writes missing save defaults, prepares the number formatter, picks the
/// language (the settings window's, else the stored one, else the device's) and reads the built-in dictionary;
/// then hands over to ProcedureSplash on its first frame.
class ProcedureLaunch final : public ProcedureBase {
public:
    std::string_view Name() const override { return "ProcedureLaunch"; }

    void OnEnter(fw::ProcedureManager& owner) override;
    void OnUpdate(fw::ProcedureManager& owner, float elapsed, float realElapsed) override;

private:
    /// The start language, stored under "Setting.Language" (saved when it changed); from here on the game follows
    /// the language chosen in the settings window.
    static void InitLanguageSettings();
    /// The asset variant of the language ("en-us", "fr-fr", ...).
    static void InitCurrentVariant();
};

} // namespace hh::game
