#pragma once
#include <initializer_list>

#include "engine/core/Result.h"

namespace hh::game {

/// The first failed column read of a row, or success. Every read runs; a failed row is dropped whole anyway.
inline Status FirstFailure(std::initializer_list<Status> reads) {
    for (const Status& read : reads)
        if (!read)
            return read;
    return {};
}

} // namespace hh::game
