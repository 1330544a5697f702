// The type of an asynchronous step: a coroutine on the program's one event loop.
// A Task starts when it is awaited or spawned, so it takes its parameters by value.
#pragma once

#include <utility>  // Asio 1.81 uses std::exchange without including it.

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/use_awaitable.hpp>

namespace pellan {

namespace asio = boost::asio;

template <typename Result = void>
using Task = asio::awaitable<Result>;

// Has an awaited operation yield its error code, first in a tuple, in place of raising it.
inline constexpr auto noThrow = asio::as_tuple(asio::use_awaitable);

}  // namespace pellan
