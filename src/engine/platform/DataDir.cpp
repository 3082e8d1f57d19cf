/*
 * Chooses the directory for an application's data and checks that it can be used, reporting each
 * failure as a readable error. DefaultDataDir only builds a path from the values it is given,
 * while PrepareDataDir touches the disk.
 */
#include "engine/platform/DataDir.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

namespace hh {

Result<std::filesystem::path> DefaultDataDir(const char* homeEnv, const char* xdgDataHomeEnv,
                                             std::string_view appName) {
    // Relative XDG paths are invalid by the standard and must be ignored.
    if (xdgDataHomeEnv && *xdgDataHomeEnv && std::filesystem::path(xdgDataHomeEnv).is_absolute())
        return std::filesystem::path(xdgDataHomeEnv) / appName;
    // With HOME=/home/u and the app name "demo" this gives /home/u/.local/share/demo. An empty
    // value counts as unset.
    if (homeEnv && *homeEnv)
        return std::filesystem::path(homeEnv) / ".local" / "share" / appName;
    return Error{"no data directory: neither XDG_DATA_HOME (absolute) nor HOME is set; pass --data-dir"};
}

} // namespace hh

namespace hh {

Status PrepareDataDir(const std::filesystem::path& dir, std::span<const std::string_view> files) {
    std::error_code ec;
    if (std::filesystem::exists(dir, ec) && !std::filesystem::is_directory(dir, ec))
        return Error{fmt::format("the data directory {} is a file, not a directory", dir.string())};
    // A directory that already exists is not an error here.
    std::filesystem::create_directories(dir, ec);
    if (ec)
        return Error{fmt::format("the data directory {} cannot be created: {}", dir.string(), ec.message())};
    // Permissions say too little (root, read-only mounts, ACLs): only a real write tells.
    const std::filesystem::path probe = dir / fmt::format(".haulhero-probe-{}", ::getpid());
    // O_EXCL refuses a name that is already there, so the probe never overwrites a file; the
    // process id keeps two running programs apart.
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return Error{fmt::format("the data directory {} is not writable: {}", dir.string(), std::strerror(errno))};
    const bool written = ::write(fd, "x", 1) == 1;
    // Saved at once, because close and unlink may overwrite errno.
    const int writeErrno = errno;
    ::close(fd);
    ::unlink(probe.c_str());
    if (!written)
        return Error{fmt::format("the data directory {} is not writable: {}", dir.string(), std::strerror(writeErrno))};
    for (std::string_view name : files) {
        const std::filesystem::path file = dir / name;
        const std::filesystem::file_status status = std::filesystem::symlink_status(file, ec);
        // The link itself is tested for existence and its target for type. A missing file passes,
        // and so does a link to a regular file, but a dangling link is refused as "something
        // else".
        if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(std::filesystem::status(file, ec)))
            return Error{fmt::format("{} is {} where the program keeps a file", file.string(),
                                     std::filesystem::is_directory(status) ? "a directory" : "something else")};
    }
    return {};
}

} // namespace hh
