/*
 * Runs a selection step by step: probe the network, fetch Pellan's list, time both lists, choose,
 * then write three files. No file is touched until the measuring and the choice have succeeded. A
 * failed step ends the run, either with a Status that carries a message or with an exception that
 * the caller sees.
 */
#include "commands/modules/lorvex/lorvex.h"

#include <exception>

#include "commands/modules/lorvex/choose_mirror.h"
#include "commands/modules/lorvex/generate_apt_fast_config_file.h"
#include "commands/modules/lorvex/get_mirro_list.h"
#include "commands/modules/lorvex/network_test.h"
#include "commands/modules/lorvex/pellan_sources_list_template.h"
#include "commands/modules/lorvex/test_mirro_speed.h"
#include "commands/modules/lorvex/ubuntu_sources_list_template.h"
#include "commands/modules/lorvex/write_mirror_into_file.h"
#include "platform/console.h"
#include "platform/logger.h"
#include "platform/text.h"

namespace pellan {
namespace {

constexpr Logger _logger;

Status failure(std::string msg) {
  return {.success = false, .msg = std::move(msg)};
}

void printList(const std::string& heading, const MirrorList& mirrors) {
  _logger.info("\n" + heading + "\n" + join(mirrors, "\n") + "\n");
}

}  // namespace

Task<Status> lorvex(bool onlyTest) {
  static const std::string outputPellan = paint(Colour::lightGreen, "Pellan Mirrors:");
  static const std::string outputUbuntu = paint(Colour::lightGreen, "Ubuntu Mirrors:");
  // On equal times the ranking keeps this order, so the first entry is used if none answers.
  static const MirrorList ubuntuMirrors{
      "https://mirrors.mit.edu/ubuntu/",
      "https://ubuntu.mirrors.ovh.net/ubuntu/",
      "https://mirrors.aliyun.com/ubuntu/",
  };

  const bool online = co_await networkTest();
  if (!online) {
    co_return failure("NetWork Error");
  }
  const std::optional<MirrorList> pellanMirrors = co_await getMirrorList();
  if (!pellanMirrors) {
    co_return failure("NetWork Error");
  }

  printList(outputPellan, *pellanMirrors);
  const Ranking pellanRanking = co_await testMirroSpeed(*pellanMirrors);
  printList(outputUbuntu, ubuntuMirrors);
  const Ranking ubuntuRanking = co_await testMirroSpeed(ubuntuMirrors);
  if (onlyTest) {
    co_return Status{};
  }

  const std::optional<std::string> pellanMirror = chooseMirror(pellanRanking);
  if (!pellanMirror) {
    co_return failure("No Usable Mirror Error");
  }
  // Errors of this step alone become a Status; those of the two writes below are raised.
  try {
    generateAptFastConfigFile(pellanRanking, ubuntuRanking);
  } catch (const std::exception&) {
    co_return failure("Generate Config File Error");
  }
  // If this write fails, the Ubuntu list isn't attempted. If the second one fails, this file has
  // already been replaced.
  writeMirrorIntoFile(pellanSourcesListTemplate(*pellanMirror),
                      "/etc/apt/sources.list.d/pellan-os.list");
  // `front` is valid because the ranking has a record for each of the three fixed mirrors. These
  // are well-formed URLs, so they don't go through `chooseMirror`.
  writeMirrorIntoFile(ubuntuSourcesListTemplate(ubuntuRanking.front().url),
                      "/etc/apt/sources.list");
  co_return Status{.success = true};
}

}  // namespace pellan
