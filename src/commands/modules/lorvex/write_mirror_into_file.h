// The writing of a sources list, with its announcement.
#pragma once

#include <string>

namespace pellan {

// Makes `content` the whole of the file at `path`. On failure it raises an Error, and the file is
// as it was.
void writeMirrorIntoFile(const std::string& content, const std::string& path);

}  // namespace pellan
