#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace hh::app::WebPage {

// The page around the browser build (its script is src/app/web/pre.js): what the program reads from it and what
// it hands back to the page's script and its tests.

/// The page address's query string, with its '?'.
std::string Query();
/// The browser window's inner size in CSS pixels.
glm::ivec2 WindowSize();
/// `window.haulheroStatus`: "running" once the first frame is drawn (which also sets
/// `window.haulheroFirstFrameMs`), "done" or "error" when the run is over.
void FirstFrameDrawn();
/// `window.haulheroState`: frames run and where the player stands.
void PublishState(uint64_t frames, std::optional<glm::vec3> player);
/// Writes the page's files (the save and preferences on IndexedDB) through to the browser's storage.
void SyncSaves();
/// Syncs the saves, then sets `window.haulheroReport` and the status: "done" for exit code 0, else "error".
void FinishRun(const std::string& reportJson, int exitCode);
/// Shows an error on the page and in the console, and sets the status to "error".
void ShowError(std::string_view message);

} // namespace hh::app::WebPage
