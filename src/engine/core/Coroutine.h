#pragma once
/// The coroutine library under one name: Emscripten 3.1.6's libc++ still ships it only as the experimental
/// <experimental/coroutine>, which the compiler there accepts for C++20 coroutines.
#if __has_include(<coroutine>)
#include <coroutine>
namespace hh::coro {
using std::coroutine_handle;
using std::suspend_always;
} // namespace hh::coro
#else
#include <experimental/coroutine>
namespace hh::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
} // namespace hh::coro
#endif
