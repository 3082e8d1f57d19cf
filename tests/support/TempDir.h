#pragma once
#include <filesystem>

namespace hh::test {

/// A fresh directory under the system temp dir, removed with everything in it when the object dies.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return m_Path; }
    std::filesystem::path operator/(const std::filesystem::path& child) const { return m_Path / child; }

private:
    std::filesystem::path m_Path;
};

/// Writes text to a file, creating its folders.
void WriteFile(const std::filesystem::path& file, const std::string& text);
std::string ReadFile(const std::filesystem::path& file);

} // namespace hh::test
