#include "platform/https/exchange.h"

#include <chrono>
#include <exception>
#include <vector>

#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/read.hpp>
#include <openssl/evp.h>

#include "platform/error.h"
#include "platform/https/proxy.h"
#include "platform/https/response_parser.h"
#include "platform/https/tls.h"
#include "platform/time_limit.h"

namespace pellan {
namespace {

namespace http = boost::beast::http;
using asio::ip::tcp;

// How long an address may take before the next one is tried.
constexpr std::chrono::seconds patience{4};

// The way to a server: straight there, or through a proxy.
struct Route {
  Url server;  // Always with a port.
  std::optional<Proxy> proxy;

  const Url& firstHop() const { return proxy ? proxy->address : server; }
  std::string firstHopName() const { return (proxy ? "the proxy " : "") + firstHop().authority(); }
};

// Sends the request and reads the response, of which `wantsBody` is shown the header.
template <typename Stream>
Task<Response> ask(Stream* stream, std::string peer, std::string request,
                   bool (*wantsBody)(const Response&)) {
  const auto check = [&peer](const auto& outcome, Place place = Place::here()) {
    if (const boost::system::error_code cause = std::get<0>(outcome)) {
      throw Error("cannot get a response from " + peer, cause, place);
    }
  };
  check(co_await asio::async_write(*stream, asio::buffer(request), noThrow));

  boost::beast::flat_buffer buffer(2 * size_t{ResponseParser::headerLimit});
  buffer.reserve(size_t{16} * 1024);  // Beast reads no more at a time than fits.
  std::optional<ResponseParser> parser;
  do {
    parser.emplace();
    check(co_await http::async_read_header(*stream, buffer, *parser, noThrow));
  } while (parser->response.status / 100 == 1);

  // A body that ends with the connection is whole only if TLS was shut down (RFC 9112, 9.8).
  if (wantsBody(parser->response)) {
    check(co_await http::async_read(*stream, buffer, *parser, noThrow));
  }
  co_return std::move(parser->response);
}

std::string base64(const std::string& bytes) {
  std::string text((bytes.size() + 2) / 3 * 4, '\0');
  EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                  reinterpret_cast<const unsigned char*>(bytes.data()),
                  static_cast<int>(bytes.size()));
  return text;
}

std::string requestHead(const std::string& methodAndTarget, const Url& server,
                        const std::string& otherFields) {
  return methodAndTarget + " HTTP/1.1\r\nHost: " + server.authority() +
         "\r\nUser-Agent: pellan-lorvex\r\n" + otherFields + "\r\n";
}

Task<> openTunnel(tcp::socket* socket, Route route) {
  const std::string target = route.server.authority();
  const std::string proxy = route.firstHopName();
  const auto& credentials = route.proxy->credentials;
  const std::string login =
      credentials ? "Proxy-Authorization: Basic " + base64(*credentials) + "\r\n" : "";

  const std::string request = requestHead("CONNECT " + target, route.server, login);
  const auto never = [](const Response& /*header*/) { return false; };
  const Response answer = co_await ask(socket, proxy, request, never);
  if (!answer.isSuccess()) {
    throw Error("cannot connect to " + target + ": " + proxy + " answered with status " +
                std::to_string(answer.status));
  }
}

// `address` is one of the first hop's.
Task<TlsConnection> connectAt(tcp::endpoint address, Route route) {
  const auto executor = co_await asio::this_coro::executor;
  tcp::socket socket(executor);
  const auto [cause] = co_await socket.async_connect(address, noThrow);
  if (cause) {
    throw Error("cannot connect to " + route.firstHopName(), cause);
  }
  if (route.proxy) {
    co_await openTunnel(&socket, route);
  }
  co_return co_await startTls(std::move(socket), route.server.host);
}

// Tries one address after another. If none works, one that was merely slow gets the rest of the
// request's time; without such a one, the error is that of the address that the resolver prefers.
Task<TlsConnection> connect(Route route) {
  const auto executor = co_await asio::this_coro::executor;
  tcp::resolver resolver(executor);
  const auto [cause, addresses] = co_await resolver.async_resolve(
      route.firstHop().host, route.firstHop().port, tcp::resolver::numeric_service, noThrow);
  if (cause) {
    throw Error("cannot look up " + route.firstHopName(), cause);
  }
  if (addresses.size() == 1) {
    co_return co_await connectAt(*addresses.begin(), route);
  }

  std::vector<tcp::endpoint> slow;
  std::vector<std::exception_ptr> failures;
  for (const tcp::endpoint address : addresses) {
    try {
      std::optional<TlsConnection> connection =
          co_await within(patience, connectAt(address, route));
      if (connection) {
        co_return std::move(*connection);
      }
      slow.push_back(address);
    } catch (const Error&) {
      failures.push_back(std::current_exception());
    }
  }
  if (slow.empty()) {
    std::rethrow_exception(failures.at(0));
  }
  co_return co_await connectAt(slow.front(), route);
}

}  // namespace

Task<Response> exchange(Url url) {
  Route route{.server = url, .proxy = proxyFromEnvironment(url.host)};
  if (url.port.empty()) {
    route.server.port = "443";
  }
  const TlsConnection connection = co_await connect(route);

  const std::string peer = url.text();
  const std::string request = requestHead("GET " + url.path + url.query, url,
                                          "Accept-Encoding: identity\r\nConnection: close\r\n");
  const auto unlessRedirect = [](const Response& header) { return !header.isRedirect(); };
  co_return co_await ask(connection.get(), peer, request, unlessRedirect);
}

}  // namespace pellan
