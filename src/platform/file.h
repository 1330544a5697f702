// A file that is written whole, and that keeps its previous content if the write fails.
//
// The content goes to a draft beside the file, which takes the file's owner and permissions and
// then its name. Only a writable file that can't be replaced so is overwritten in place,
// where a lack of room still loses nothing but a failing disk may.
#pragma once

#include <filesystem>
#include <string_view>
#include <utility>

namespace pellan {

class File {
 public:
  enum class Links {
    follow,  // A symbolic link stays one, and its target is written.
    refuse,  // For a place where others can write: neither the file nor its folder may be a
             // symbolic link, and the file must be a regular one.
  };

  // Touches nothing. `path` names the folder too.
  explicit File(std::filesystem::path path) : _path(std::move(path)) {}

  // Creates the folders that are missing. Raises an Error on failure.
  void write(std::string_view content, Links links) const;

 private:
  std::filesystem::path _path;
};

}  // namespace pellan
