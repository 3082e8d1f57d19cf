#pragma once
#include "game/flow/ProcedureBase.h"

namespace hh::game {

/// The entrance: reads the build info, writes missing save defaults, prepares the number formatter, fixes the
/// language to English and reads the built-in dictionary; then hands over to ProcedureSplash on its first frame.
class ProcedureLaunch final : public ProcedureBase {
public:
    std::string_view Name() const override { return "ProcedureLaunch"; }

    void OnEnter(fw::ProcedureManager& owner) override;
    void OnUpdate(fw::ProcedureManager& owner, float elapsed, float realElapsed) override;

private:
    /// A stored language other than English is rewritten to "English" (and saved); the game runs in English.
    static void InitLanguageSettings();
    /// The asset variant of the language: English assets are "en-us".
    static void InitCurrentVariant();
};

} // namespace hh::game
