// Which proxy, if any, the environment names for a host.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/url.h"

namespace pellan {

struct Proxy {
  Url address;                             // Always with a port.
  std::optional<std::string> credentials;  // "user:password", decoded. Never put it in a message.
};

// Goes by https_proxy and no_proxy, or where one isn't set, by its upper-case twin.
std::optional<Proxy> proxyFromEnvironment(std::string_view host);

// The same, given the two values. Raises an Error if the proxy applies but can't be understood.
std::optional<Proxy> chooseProxy(std::string_view host, std::string_view httpsProxy,
                                 std::string_view noProxy);

}  // namespace pellan
