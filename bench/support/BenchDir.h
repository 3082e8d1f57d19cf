#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

namespace hh::bench {

/// A fresh folder on the temp disk (not tmpfs here, so the save file's fsyncs are real), removed afterwards.
class BenchDir {
public:
    BenchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "hh-bench-XXXXXX").string();
        m_Path = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~BenchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(m_Path, ignored);
    }
    BenchDir(const BenchDir&) = delete;
    BenchDir& operator=(const BenchDir&) = delete;
    const std::filesystem::path& Path() const { return m_Path; }

private:
    std::filesystem::path m_Path;
};

} // namespace hh::bench
