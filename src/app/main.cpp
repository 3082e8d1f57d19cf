#include <cstdio>
#include <exception>

#include "app/Application.h"
#include "app/Options.h"

int main(int argc, char** argv) {
    try {
        hh::app::ParsedOptions parsed = hh::app::ParseOptions(argc, argv);
        if (!parsed.error.empty())
            std::fprintf(stderr, "haulhero: %s\n", parsed.error.c_str());
        if (parsed.exitCode)
            return *parsed.exitCode;
        hh::app::Application application(std::move(parsed.options), argv[0]);
        return application.Run();
    } catch (const std::exception& e) {
        // Every expected failure is a worded exit code further in; this is a fault of ours, said plainly.
        std::fprintf(stderr, "haulhero: internal error: %s\n", e.what());
        return 1;
    }
}
