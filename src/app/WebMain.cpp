// The browser build's entry: the page's query is the command line, and the browser calls one Step per animation
// frame instead of a loop (a page must return to the browser between frames).
#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>

#include <emscripten/emscripten.h>
#include <fmt/format.h>

#include "app/Application.h"
#include "app/Options.h"
#include "app/QueryOptions.h"
#include "app/WebPage.h"

namespace {

/// How often the page's `haulheroState` is brought up to date.
constexpr std::chrono::milliseconds kStateInterval{250};

struct PageRun {
    std::unique_ptr<hh::app::Application> application;
    bool drawn = false;
    std::chrono::steady_clock::time_point lastState;
    int64_t syncedCommits = 0;
};

PageRun& Run() {
    static PageRun run;
    return run;
}

void Finish() {
    emscripten_cancel_main_loop();
    PageRun& run = Run();
    const int exitCode = run.application->Stop();
    hh::app::WebPage::FinishRun(run.application->Report().dump(), exitCode);
}

void Frame() {
    PageRun& run = Run();
    try {
        const bool more = run.application->Step();
        if (!run.drawn) {
            run.drawn = true;
            hh::app::WebPage::FirstFrameDrawn();
        }
        if (const auto now = std::chrono::steady_clock::now(); now - run.lastState >= kStateInterval) {
            run.lastState = now;
            hh::app::WebPage::PublishState(run.application->FrameCount(), run.application->PlayerPosition());
        }
        // Each commit reaches IndexedDB soon after it reaches the file, so a closed tab loses at most a moment.
        if (const int64_t commits = run.application->SaveCommits(); commits != run.syncedCommits) {
            run.syncedCommits = commits;
            hh::app::WebPage::SyncSaves();
        }
        if (!more)
            Finish();
    } catch (const std::exception& e) {
        emscripten_cancel_main_loop();
        hh::app::WebPage::ShowError(fmt::format("haulhero: internal error: {}", e.what()));
    }
}

} // namespace

int main() {
    try {
        const std::vector<std::string> arguments =
            hh::app::PageArguments(hh::app::WebPage::Query(), hh::app::WebPage::WindowSize());
        std::vector<const char*> argv{"haulhero"};
        for (const std::string& argument : arguments)
            argv.push_back(argument.c_str());
        hh::app::ParsedOptions parsed = hh::app::ParseOptions(static_cast<int>(argv.size()), argv.data());
        if (!parsed.error.empty())
            hh::app::WebPage::ShowError(fmt::format("haulhero: {}", parsed.error));
        if (parsed.exitCode) {
            if (parsed.error.empty())
                hh::app::WebPage::FinishRun("null", *parsed.exitCode); // --help, --version
            return *parsed.exitCode;
        }
        PageRun& run = Run();
        run.application = std::make_unique<hh::app::Application>(std::move(parsed.options), "haulhero");
        run.application->KeepReport();
        if (const std::optional<int> ended = run.application->Start()) {
            hh::app::WebPage::ShowError(fmt::format("haulhero stopped before its first frame (exit code {})", *ended));
            return *ended;
        }
        run.lastState = std::chrono::steady_clock::now();
        emscripten_set_main_loop(Frame, 0, false);
        return 0;
    } catch (const std::exception& e) {
        hh::app::WebPage::ShowError(fmt::format("haulhero: internal error: {}", e.what()));
        return 1;
    }
}
