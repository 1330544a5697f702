#include "platform/https/exchange.h"

#include <chrono>
#include <memory>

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

constexpr auto noThrow = asio::as_tuple(asio::use_awaitable);

// How long an address may stay silent while another one is left to try.
constexpr std::chrono::seconds patience{4};

Task<std::error_code> connectTo(std::shared_ptr<tcp::socket> socket, tcp::endpoint address) {
  const auto [cause] = co_await socket->async_connect(address, noThrow);
  co_return cause;
}

// `role` introduces the server in a message.
Task<tcp::socket> connect(Url server, std::string role) {
  const auto executor = co_await asio::this_coro::executor;
  tcp::resolver resolver(executor);
  const auto [lookUpFailure, addresses] = co_await resolver.async_resolve(
      server.host, server.port, tcp::resolver::numeric_service, noThrow);
  if (lookUpFailure) {
    throw Error("cannot look up " + role + server.host, lookUpFailure);
  }

  std::optional<std::error_code> cause;
  size_t untried = addresses.size();
  for (const auto& address : addresses) {
    const auto socket = std::make_shared<tcp::socket>(executor);
    Task<std::error_code> attempt = connectTo(socket, address.endpoint());
    if (--untried > 0) {
      cause = co_await within(patience, std::move(attempt));
    } else {
      cause = co_await std::move(attempt);
    }
    if (cause == std::error_code()) {
      co_return std::move(*socket);
    }
  }
  throw Error("cannot connect to " + role + server.authority(), cause.value());
}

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

// A socket that leads to the server of `url`: directly, or as a tunnel through the proxy.
Task<tcp::socket> reach(Url url) {
  if (url.port.empty()) {
    url.port = "443";
  }
  const std::optional<Proxy> proxy = proxyFromEnvironment(url.host);
  const std::string role = proxy ? "the proxy " : "";
  const Url& firstHop = proxy ? proxy->address : url;
  tcp::socket socket = co_await connect(firstHop, role);
  if (!proxy) {
    co_return socket;
  }

  const std::string peer = role + firstHop.authority();
  const std::string login =
      proxy->credentials ? "Proxy-Authorization: Basic " + base64(*proxy->credentials) + "\r\n"
                         : "";
  const std::string request = requestHead("CONNECT " + url.authority(), url, login);
  const auto never = [](const Response& /*header*/) { return false; };
  const Response answer = co_await ask(&socket, peer, request, never);
  if (!answer.isSuccess()) {
    throw Error("cannot connect to " + url.authority() + ": " + peer + " answered with status " +
                std::to_string(answer.status));
  }
  co_return socket;
}

}  // namespace

Task<Response> exchange(Url url) {
  tcp::socket socket = co_await reach(url);
  TlsStream stream = co_await startTls(std::move(socket), url.host);

  const std::string peer = url.text();
  const std::string request = requestHead("GET " + url.path + url.query, url,
                                          "Accept-Encoding: identity\r\nConnection: close\r\n");
  const auto unlessRedirect = [](const Response& header) { return !header.isRedirect(); };
  co_return co_await ask(&stream, peer, request, unlessRedirect);
}

}  // namespace pellan
