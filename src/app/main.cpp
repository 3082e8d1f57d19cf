#include "app/Application.h"
#include "app/Options.h"

int main(int argc, char** argv) {
    hh::app::ParsedOptions parsed = hh::app::ParseOptions(argc, argv);
    if (parsed.exitCode)
        return *parsed.exitCode;
    hh::app::Application application(std::move(parsed.options), argv[0]);
    return application.Run();
}
