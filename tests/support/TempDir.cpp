/*
 * Gives each test a private directory that is deleted with its owner, plus helpers that read and
 * write whole files byte for byte.
 */
#include "support/TempDir.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace hh::test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "hh-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, hence the mutable string.
    char* made = mkdtemp(pattern.data());
    m_Path = made ? std::filesystem::path(made) : std::filesystem::path(pattern);
}

TempDir::~TempDir() {
    // The error_code overload reports failures without throwing from the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_Path, ignored);
}

void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << text;
}

// An unreadable file gives an empty string.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

} // namespace hh::test
