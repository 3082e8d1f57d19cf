#pragma once
#include <cstring>
#include <type_traits>

namespace hh {

/// std::bit_cast, which Emscripten 3.1.6's libc++ lacks: the bytes of one trivially copyable value as another type.
template <class To, class From>
To BitCast(const From& from) {
    static_assert(sizeof(To) == sizeof(From), "BitCast needs two types of one size");
    static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>,
                  "BitCast copies bytes, so both types must be trivially copyable");
    To to;
    std::memcpy(&to, &from, sizeof(To));
    return to;
}

} // namespace hh
