// The client's side of TLS: version 1.2 or later, and a server whose certificate is made out to
// the host that was asked for, under a trusted root.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/stream.hpp>

#include "platform/task.h"

namespace pellan {

using TlsStream = asio::ssl::stream<asio::ip::tcp::socket>;
using TlsConnection = std::unique_ptr<TlsStream>;

// Shakes hands over a socket that leads to `host`, or raises an Error.
Task<TlsConnection> startTls(asio::ip::tcp::socket socket, std::string host);

// The public root certificates as PEM, for a machine that has none. The build generates it.
extern const std::string_view builtInRoots;

}  // namespace pellan
