#include "platform/https/tls.h"

#include <filesystem>

#include "platform/error.h"

namespace pellan {
namespace {

void loadTrustedRoots(asio::ssl::context& context) {
  const std::string bundle = "/etc/pki/tls/certs/ca-bundle.crt";
  const std::string directory = "/etc/ssl/certs";

  std::error_code absent;
  if (std::filesystem::is_regular_file(bundle, absent)) {
    boost::system::error_code failure;
    if (context.load_verify_file(bundle, failure)) {
      throw Error("cannot load the trusted roots from " + bundle, failure);
    }
  } else if (std::filesystem::is_directory(directory, absent)) {
    context.add_verify_path(directory);
  } else {
    context.add_certificate_authority(asio::buffer(builtInRoots));
  }
}

asio::ssl::context makeContext() {
  // The machine's openssl.cnf is meant for the machine's OpenSSL, not for the one linked in here.
  OPENSSL_init_ssl(OPENSSL_INIT_NO_LOAD_CONFIG, nullptr);

  asio::ssl::context context(asio::ssl::context::tls_client);
  SSL_CTX_set_min_proto_version(context.native_handle(), TLS1_2_VERSION);
  context.set_verify_mode(asio::ssl::verify_peer);
  loadTrustedRoots(context);
  return context;
}

// Has the certificate checked against `host`, and sends a name (never an address) by SNI.
bool expectHost(SSL* tls, const std::string& host) {
  if (X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(tls), host.c_str()) == 1) {
    return true;
  }
  return SSL_set1_host(tls, host.c_str()) == 1 && SSL_set_tlsext_host_name(tls, host.c_str()) == 1;
}

}  // namespace

Task<TlsConnection> startTls(asio::ip::tcp::socket socket, std::string host) {
  const std::string failure = "cannot set up TLS with " + host;
  asio::ssl::context context = makeContext();  // The stream keeps OpenSSL's part of it alive.
  auto stream = std::make_unique<TlsStream>(std::move(socket), context);
  if (!expectHost(stream->native_handle(), host)) {
    throw Error(failure + ": not a valid host name");
  }

  const auto [cause] = co_await stream->async_handshake(TlsStream::client, noThrow);
  if (const long verdict = SSL_get_verify_result(stream->native_handle()); verdict != X509_V_OK) {
    throw Error("cannot trust the certificate of " + host + ": " +
                X509_verify_cert_error_string(verdict));
  }
  if (cause) {
    throw Error(failure, cause);
  }
  co_return stream;
}

}  // namespace pellan
