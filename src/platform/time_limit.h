// A time limit on an asynchronous step.
#pragma once

#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

#include <boost/asio/bind_cancellation_slot.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/steady_timer.hpp>

#include "platform/task.h"

namespace pellan {

// Yields what `task` yields, or nothing once `limit` has passed. A task that is late is cancelled
// but not waited for, because a name look-up can't be interrupted: it must own all that it uses.
template <typename Result>
Task<std::optional<Result>> within(std::chrono::seconds limit, Task<Result> task) {
  struct Race {
    asio::steady_timer timer;
    asio::cancellation_signal cancellation;
    std::exception_ptr error;
    std::optional<Result> result;
  };
  const auto executor = co_await asio::this_coro::executor;
  const std::shared_ptr<Race> race(new Race{.timer = asio::steady_timer(executor, limit)});

  const auto finish = [race](const std::exception_ptr& error, Result result) {
    race->error = error;
    race->result = std::move(result);
    race->timer.expires_after(std::chrono::seconds(0));
  };
  asio::co_spawn(executor, std::move(task),
                 asio::bind_cancellation_slot(race->cancellation.slot(), finish));
  co_await race->timer.async_wait(noThrow);

  if (race->error) {
    std::rethrow_exception(race->error);
  }
  if (!race->result) {
    race->cancellation.emit(asio::cancellation_type::terminal);
  }
  co_return std::move(race->result);
}

}  // namespace pellan
