/*
 * Reduces both rankings to comma-separated URL lists, puts them into the template and writes the
 * result to one file. Ranking order is kept throughout, so the fastest mirror leads its list.
 */
#include "commands/modules/lorvex/generate_apt_fast_config_file.h"

#include <algorithm>
#include <cstdlib>

#include "commands/modules/lorvex/apt_fast_config_template.h"
#include "platform/file.h"
#include "platform/text.h"

namespace pellan {
namespace {

MirrorList urlsOf(const Ranking& ranking) {
  MirrorList urls(ranking.size());
  std::ranges::transform(ranking, urls.begin(), &MirrorTiming::url);
  return urls;
}

// Entries `a` and `b` give `a, b`. Square brackets are dropped wherever they occur, so `[a]` gives
// `a`.
std::string mirrorString(const MirrorList& urls) {
  std::string text = join(urls, ", ");
  std::erase_if(text, [](char c) { return c == '[' || c == ']'; });
  return text;
}

}  // namespace

void generateAptFastConfigFile(const Ranking& pellanRanking, const Ranking& ubuntuRanking) {
  const MirrorList mirroListInConfigFilePellan = urlsOf(pellanRanking);
  const MirrorList mirroListInConfigFileUbuntu = urlsOf(ubuntuRanking);
  const std::string text = aptFastConfigTemplate(mirrorString(mirroListInConfigFilePellan),
                                                 mirrorString(mirroListInConfigFileUbuntu));

  // Worked out on the first call; later changes to the environment have no effect.
  static const std::string tmpDir = temporaryDirectory(std::getenv("TMPDIR"), std::getenv("TMP"));
  static const std::string filePath = tmpDir + "/vantu/apt-fast.conf";
  static const File file(filePath);
  // Other users may share this directory, hence `refuse`, unlike the sources lists.
  file.write(text, File::Links::refuse);
}

std::string temporaryDirectory(const char* tmpdir, const char* tmp) {
  const char* named = tmpdir != nullptr ? tmpdir : tmp;
  std::string directory = named != nullptr ? named : "/tmp";
  // One trailing slash goes, so `/tmp/` gives `/tmp`, but the root `/` stays.
  if (directory.size() > 1 && directory.ends_with('/')) {
    directory.pop_back();
  }
  return directory;
}

}  // namespace pellan
