/*
 * Announces a path, replaces the file's content and confirms it.
 */
#include "commands/modules/lorvex/write_mirror_into_file.h"

#include "platform/console.h"
#include "platform/file.h"
#include "platform/logger.h"

namespace pellan {
namespace {

constexpr Logger _logger;

}  // namespace

void writeMirrorIntoFile(const std::string& content, const std::string& path) {
  static const std::string done = paint(Colour::lightGreen, "Done");

  _logger.info(paint(Colour::lightYellow, "Writting " + path));
  // Raises on failure, so `Done` is printed only after a write that succeeded.
  File(path).write(content, File::Links::follow);
  _logger.info(done);
}

}  // namespace pellan
