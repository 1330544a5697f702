// The text of the distribution's sources list.
#pragma once

#include <string>

namespace pellan {

// `url` is inserted as it is.
std::string pellanSourcesListTemplate(const std::string& url);

}  // namespace pellan
