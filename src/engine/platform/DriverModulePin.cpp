#include "engine/platform/DriverModulePin.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

#include <string_view>
#endif

namespace hh {

void PinDriverModulesForLeakReports() {
#if defined(__SANITIZE_ADDRESS__)
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
            const bool driver = name.find("/dri/") != std::string_view::npos ||
                                name.find("libLLVM") != std::string_view::npos ||
                                name.find("_mesa.so") != std::string_view::npos;
            // RTLD_NOLOAD only takes another reference to a module that is already there; NODELETE keeps it.
            if (driver)
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
#endif
}

} // namespace hh
