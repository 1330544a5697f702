// The text of the Ubuntu sources list.
#pragma once

#include <string>

namespace pellan {

// `url` is inserted as it is.
std::string ubuntuSourcesListTemplate(const std::string& url);

}  // namespace pellan
