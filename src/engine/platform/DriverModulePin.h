#pragma once

namespace hh {

/// In sanitizer builds, keeps the GL driver's modules (Mesa's dri driver, LLVM) loaded until the process ends, so
/// LeakSanitizer can name the driver's own leaks at exit and the suppression file can match them; the driver would
/// otherwise be unloaded first and its frames reported as "<unknown module>". Does nothing in other builds.
void PinDriverModulesForLeakReports();

} // namespace hh
