// The text of the apt-fast configuration, a shell script of settings.
#pragma once

#include <string>

namespace pellan {

// The two strings become the values of the array MIRRORS, Ubuntu's first. They are quoted so that
// the shell reads each exactly as given.
std::string aptFastConfigTemplate(const std::string& pellanMirrors,
                                  const std::string& ubuntuMirrors);

}  // namespace pellan
