/*
 * Assembles the apt-fast settings as shell text in three parts: a fixed head, the array MIRRORS
 * built from the caller's two strings, and a fixed tail. The fixed parts go out byte for byte, so
 * an edit to their wording changes the generated file. The mirrors pass through `shellQuoted`,
 * because a shell reads the result.
 */
#include "commands/modules/lorvex/apt_fast_config_template.h"

#include <string_view>

#include "platform/text.h"

namespace pellan {
namespace {

// The delimiter `conf` is needed because the test for vantu contains `)"`, which would end a plain
// raw string. Order matters in the script: _APTMGR is first set to apt, and either test after it
// may replace that with apt-get. For the UOS password, `#*password ` cuts everything up to and
// including the first `password `, so a line `login u password p` leaves `p`.
constexpr std::string_view head =
    R"conf(########################################################################
# Options for apt-fast, as written by pellan-lorvex
########################################################################
# Leave a setting out and it has its default. MIRRORS alone has none: it is then unset.

# _APTMGR: the package manager that apt-fast drives.
#
# Choose aptitude, apt-get or apt. Whichever you choose, apt-get is the
# fallback for listing the URIs of the packages to fetch. A full path, such
# as /usr/bin/apt, may stand in place of the name.
#
# Below, apt is chosen, and two tests go back to apt-get where that suits.
# Default: apt-get
_APTMGR=apt

if grep -Eqi "linuxmint" /etc/os-release;then
_APTMGR=apt-get
fi

if [ -x "$(command -v vantu)" ]; then
_APTMGR=apt-get
fi

# Credentials for the UOS package archive.
#
# That archive wants a login. On UOS, the password is taken from apt's own
# credentials each time this file is read; it is never stored here. On any
# other system, neither variable is set.
if grep -Eqi "UnionTech" /etc/issue || grep -Eq "UnionTech" /etc/*-release;then
AUTH_UOS_USER="uos-https://license.chinauos.com-apt"
AUTH_UOS_PASSWD="`cat /etc/apt/auth.conf.d/uos.conf  | grep home-packages.chinauos.com`"
AUTH_UOS_PASSWD=`echo ${AUTH_UOS_PASSWD#*password }`

fi
# 在 UOS 上，账号与密码会被自动读出，这样就能改用别的下载工具，下载得更快。

# DOWNLOADBEFORE: start to download at once.
#
# With true, apt-fast skips its dialog and fetches the packages without
# first asking you to confirm. Remove the line to be asked again.
# Default: the dialog is shown
DOWNLOADBEFORE=true


# MIRRORS: the servers that carry the same archive.
#
# Given several mirrors of an archive, apt-fast spreads its downloads over
# them, and so finishes sooner than any one of them would allow.
#
# Each value of the array stands for one archive, and lists the base URLs of
# its mirrors with commas between them. pellan-lorvex writes two values,
# Ubuntu's and then Pellan's, each with the quickest to answer ping in front.
# Its next full run replaces this whole file, your changes included.
#
# More mirrors can be found in the lists that the distributions keep:
#   Debian   https://www.debian.org/mirror/list
#   Ubuntu   https://launchpad.net/ubuntu/+archivemirrors
#
# A mirror that your sources.list names must stand in the array as well. That
# is how apt-fast tells which distribution a package comes from, and so which
# other mirrors have it. When you change the one, change the other too.
#
# For two distributions, write two values, the second on a line of its own:
#
#   MIRRORS=( 'https://a.example/ubuntu/, https://b.example/ubuntu/'
#             'https://c.example/debian/, https://d.example/debian/' )
#
# For one distribution, one value is enough:
#
#   MIRRORS=( 'https://a.example/ubuntu/, https://b.example/ubuntu/' )
#
# Never mix distributions within a value: all of its mirrors are taken to
# hold the same files.
#
# Default: disabled

)conf";

// Starts with two line feeds, so two blank lines part it from the array. The raw string keeps the
// backslashes of sequences such as `\e[0m`. The single quotes around the value of _DOWNLOADER
// belong to the script: they leave `${_MAXNUM}` and the others unexpanded while the settings are
// read. A setting that is renamed here must be renamed in that command as well.
constexpr std::string_view tail = R"conf(

# _MAXNUM: the most connections that are open at once, to all servers.
#
# The download command can refer to it as ${_MAXNUM}.
#
# Default: 5
_MAXNUM=16


# _MAXCONPERSRV: the most connections that are open to any one server.
# A low number is kind to the mirrors.
# Default: 10
_MAXCONPERSRV=1





# _MINSPLITSZ: the size of the pieces into which a download is split.
# Smaller pieces let more mirrors share the work on one package.
# It may be anything from 1M to 1024M.
_MINSPLITSZ=1M


# _PIECEALGO: how the next piece of a file is chosen.
#
#   default   so that as few new connections as possible are needed
#   inorder   from the start of the file to its end
#   geom      from the start too, but leaving ever wider gaps to fill later
#
_PIECEALGO=default



# DLLIST: the file in which the download manager is told what to fetch.
#
# The download command can refer to it as ${DLLIST}.
#
# Default: /tmp/apt-fast.list
DLLIST='/tmp/apt-fast.list'


# _DOWNLOADER: the command that fetches the packages.
#
# Keep it in single quotes: apt-fast fills in the variables when it runs it.
#
# The list in DLLIST is made for aria2. Another download manager will do only
# if it reads the same syntax: lines that begin with # are comments, and each
# file takes two lines, first its URLs on all mirrors with tabs between them,
# then the name under which it is to be saved.
#
# To go through a proxy, name it in the command, for example:
#
#   _DOWNLOADER='aria2c --all-proxy=http://proxy.example:3128 -c -j ${_MAXNUM} -i ${DLLIST}'
#
# The command below also hands over the UOS login, where there is one.
#
# Default: aria2c, fetching the list in DLLIST with the limits on connections
# and the choices about pieces that are set above
_DOWNLOADER='aria2c --no-conf -c -j ${_MAXNUM} -x ${_MAXCONPERSRV}  --min-split-size=${_MINSPLITSZ}  --stream-piece-selector=${_PIECEALGO} -i ${DLLIST} --connect-timeout=600 --timeout=600 -m0 --http-user ${AUTH_UOS_USER} --http-passwd ${AUTH_UOS_PASSWD}'


# DLDIR: the download manager's temporary folder.
#
# Packages lie here while they are being fetched.
#
# Default: /var/cache/apt/apt-fast
DLDIR='/var/cache/apt/apt-fast'


# APTCACHE: the folder in which APT keeps the packages that it has fetched.
#
# It has to match APT's own items Dir::Cache and Dir::Cache::archives.
#
# Default: /var/cache/apt/archives
APTCACHE='/var/cache/apt/archives'


# Colours of apt-fast's messages. They are off when it doesn't write to a
# terminal.
#
# Default sequences:
#   green           \e[0;32m
#   red             \e[0;31m
#   blue            \e[0;34m
#   end of colour   \e[0m

)conf";

// Inside single quotes the shell takes each character literally and has no escape for the quote
// itself. So each quote in `value` closes the string, adds an escaped quote and opens it again:
// `a'b` becomes `'a'\''b'`. An empty value becomes `''`, which still fills its place in the array.
std::string shellQuoted(const std::string& value) {
  return "'" + replaceAll(value, '\'', R"('\'')") + "'";
}

}  // namespace

// The parameters come in the opposite order to the output. Both are strings, so the compiler won't
// notice a caller that swaps them, and each list would land in the other archive's place.
std::string aptFastConfigTemplate(const std::string& pellanMirrors,
                                  const std::string& ubuntuMirrors) {
  std::string text(head);
  text += "MIRRORS=( " + shellQuoted(ubuntuMirrors) + "\n";
  // A line feed within the parentheses just separates two values. The ten spaces match the width
  // of `MIRRORS=( `, so the values line up.
  text += "          " + shellQuoted(pellanMirrors) + " )\n";
  return text.append(tail);
}

}  // namespace pellan
