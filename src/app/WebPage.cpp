/*
 * Bridges the C++ program and the page's script: the EM_JS functions hold the JavaScript, and the
 * public functions below convert C++ types to the plain numbers and C strings that can cross.
 */
#include "app/WebPage.h"

#include <cstdlib>

#include <emscripten/emscripten.h>

namespace hh::app::WebPage {
namespace {

// Each reaches a function of src/app/web/pre.js, which keeps the page's side in one place.
EM_JS(char*, PageQuery, (), { return allocateUTF8(window.location.search || ""); });
EM_JS(int, PageWidth, (), { return window.innerWidth | 0; });
EM_JS(int, PageHeight, (), { return window.innerHeight | 0; });
EM_JS(void, PageFirstFrame, (), { Module.haulhero.firstFrame(); });
EM_JS(void, PageState, (double frames, int hasPlayer, double x, double z),
      { Module.haulhero.state(frames, hasPlayer ? {x : x, z : z} : null); });
EM_JS(void, PageSync, (), { Module.haulhero.sync(); });
EM_JS(void, PageFinish, (const char* report, int exitCode), { Module.haulhero.finish(UTF8ToString(report), exitCode); });
EM_JS(void, PageError, (const char* message), { Module.haulhero.error(UTF8ToString(message)); });

} // namespace

std::string Query() {
    // The JavaScript side allocates this string on the program's heap, so it is copied and then
    // freed here.
    char* text = PageQuery();
    std::string query = text;
    std::free(text);
    return query;
}

glm::ivec2 WindowSize() { return {PageWidth(), PageHeight()}; }

void FirstFrameDrawn() { PageFirstFrame(); }

void PublishState(uint64_t frames, std::optional<glm::vec3> player) {
    // The frame count crosses as a double, exact up to 2^53. Without a player the zeros are
    // ignored and the page gets null.
    PageState(static_cast<double>(frames), player ? 1 : 0, player ? player->x : 0.0, player ? player->z : 0.0);
}

void SyncSaves() { PageSync(); }

void FinishRun(const std::string& reportJson, int exitCode) { PageFinish(reportJson.c_str(), exitCode); }

// A string_view need not end in a null byte, so a copy supplies one.
void ShowError(std::string_view message) { PageError(std::string(message).c_str()); }

} // namespace hh::app::WebPage
