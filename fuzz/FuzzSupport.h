#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>

#include <unistd.h>

namespace hh::fuzz {

/// The input as text, bytes unchanged.
inline std::string_view AsText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// A directory of this process's own, emptied for every input so files one input leaves never meet the next, and
/// removed when the run ends. In memory when the system has /dev/shm: the parsers under test flush to the disk.
inline const std::filesystem::path& FreshScratchDir() {
    struct Scratch {
        std::filesystem::path dir =
            (std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                       : std::filesystem::temp_directory_path()) /
            ("hh-fuzz-" + std::to_string(::getpid()));
        ~Scratch() {
            std::error_code ignored;
            std::filesystem::remove_all(dir, ignored);
        }
    };
    static const Scratch scratch;
    std::filesystem::remove_all(scratch.dir);
    std::filesystem::create_directories(scratch.dir);
    return scratch.dir;
}

/// Writes the bytes as the whole file.
inline void WriteFile(const std::filesystem::path& file, std::span<const uint8_t> bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

/// The whole file as bytes; empty when it cannot be read.
inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace hh::fuzz
