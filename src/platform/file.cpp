#include "platform/file.h"

#include <fcntl.h>
#include <linux/limits.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>

#include "platform/error.h"
#include "platform/file_descriptor.h"

namespace pellan {
namespace {

namespace fs = std::filesystem;

// Whether a failure says "not in this way", unlike a full or broken disk: the folder isn't
// writable, the owner can't be kept, or the file is a mount point.
bool rulesOutReplacing(std::error_code cause) {
  const int number = cause.value();
  return number == EACCES || number == EROFS || number == EPERM || number == EINVAL ||
         number == EOPNOTSUPP || number == ENOSYS || number == EBUSY;
}

// Holds signals back while it lives, so that Ctrl-C leaves neither a draft nor half a file.
class Uninterrupted {
 public:
  Uninterrupted() {
    sigset_t all;
    ::sigfillset(&all);
    ::pthread_sigmask(SIG_BLOCK, &all, &_before);
  }
  ~Uninterrupted() { ::pthread_sigmask(SIG_SETMASK, &_before, nullptr); }

 private:
  sigset_t _before{};
};

// One write of one file. Once the file's folder is open, every step works from that descriptor
// and follows no link, so nothing can be swapped between a check and its use.
class Writer {
 public:
  // `path` is the one that messages name.
  Writer(const fs::path& path, std::string_view content) : _path(path), _content(content) {}

  void write(File::Links links) const {
    const bool follow = links == File::Links::follow;
    _createFolders();
    const fs::path target = follow ? _finalTarget() : _path;
    const FileDescriptor folder(_check(
        ::open(target.parent_path().c_str(), O_PATH | O_DIRECTORY | (follow ? 0 : O_NOFOLLOW))));
    FileDescriptor existing(_openExisting(folder, target.filename()));

    if (!existing.isOpen() || S_ISREG(_status(existing).st_mode)) {
      _replaceOrOverwrite(folder, target.filename(), existing);
    } else if (follow) {
      _check(writeAll(existing.get(), _content));  // Such as /dev/null, which must stay what it is.
    } else {
      throw Error("cannot write " + _path.string() + ": not a regular file");
    }
    if (existing.isOpen()) {
      _check(::close(existing.release()));
    }
  }

 private:
  void _createFolders() const {
    std::error_code cause;
    fs::create_directories(_path.parent_path(), cause);
    _check(cause);
  }

  // Where the path's symbolic links end, whether or not anything is there.
  fs::path _finalTarget() const {
    fs::path target = _path;
    for (int links = 0; links < 40; ++links) {
      std::error_code notALink;
      const fs::path next = fs::read_symlink(target, notALink);
      if (notALink) {
        break;
      }
      target = target.parent_path() / next;
    }
    return target;
  }

  // Returns -1 if there is no such file. Opening it proves the right to write it, which a rename
  // would not ask for. It doesn't wait for the reader of a FIFO.
  int _openExisting(const FileDescriptor& folder, const fs::path& name) const {
    const int file = ::openat(folder.get(), name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK);
    return file < 0 && errno == ENOENT ? -1 : _check(file);
  }

  void _replaceOrOverwrite(const FileDescriptor& folder, const fs::path& name,
                           const FileDescriptor& existing) const {
    const Uninterrupted uninterrupted;
    try {
      _replace(folder, name, existing);
    } catch (const Error& error) {
      if (!existing.isOpen() || !rulesOutReplacing(error.cause())) {
        throw;
      }
      _overwrite(existing);
    }
  }

  void _replace(const FileDescriptor& folder, const fs::path& name,
                const FileDescriptor& existing) const {
    std::string draftName;
    FileDescriptor draft(_createDraft(folder, existing.isOpen() ? 0600 : 0666, draftName));
    try {
      _check(writeAll(draft.get(), _content));
      if (existing.isOpen()) {
        _copyOwnerAndPermissions(existing, draft);
      }
      _check(::close(draft.release()));
      _check(::renameat(folder.get(), draftName.c_str(), folder.get(), name.c_str()));
    } catch (...) {
      ::unlinkat(folder.get(), draftName.c_str(), 0);
      throw;
    }
  }

  // Sets `name` to one that was free. apt silently ignores it, for the tilde at its end.
  int _createDraft(const FileDescriptor& folder, mode_t mode, std::string& name) const {
    for (int number = 0;; ++number) {
      name = ".draft-" + std::to_string(number) + "~";
      const int draft = ::openat(folder.get(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL, mode);
      if (draft >= 0 || errno != EEXIST) {
        return _check(draft);
      }
    }
  }

  void _copyOwnerAndPermissions(const FileDescriptor& from, const FileDescriptor& to) const {
    const struct stat status = _status(from);
    _check(::fchown(to.get(), status.st_uid, status.st_gid));

    const char* const accessList = "system.posix_acl_access";
    std::string entries(XATTR_SIZE_MAX, '\0');
    const ssize_t size = ::fgetxattr(from.get(), accessList, entries.data(), entries.size());
    if (size > 0) {
      _check(::fsetxattr(to.get(), accessList, entries.data(), static_cast<size_t>(size), 0));
    } else {
      ::fremovexattr(to.get(), accessList);  // The folder may have handed one down.
    }
    _check(::fchmod(to.get(), status.st_mode & ALLPERMS));
  }

  // Makes sure of the room first, where the file system can, so that a lack of it costs no old
  // byte.
  void _overwrite(const FileDescriptor& file) const {
    if (rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit) == 0 && _content.size() > limit.rlim_cur) {
      _check(std::make_error_code(std::errc::file_too_large));
    }
    const auto size = static_cast<off_t>(_content.size());
    if (size > 0 && ::fallocate(file.get(), FALLOC_FL_KEEP_SIZE, 0, size) < 0 &&
        errno != EOPNOTSUPP) {
      _check(lastSystemError());
    }
    _check(writeAll(file.get(), _content));
    _check(::ftruncate(file.get(), size));
  }

  struct stat _status(const FileDescriptor& file) const {
    struct stat status {};
    _check(::fstat(file.get(), &status));
    return status;
  }

  void _check(std::error_code cause, Place place = Place::here()) const {
    if (cause) {
      throw Error("cannot write " + _path.string(), cause, place);
    }
  }

  // Passes on what a system call returned, unless that is a failure.
  int _check(int result, Place place = Place::here()) const {
    if (result < 0) {
      _check(lastSystemError(), place);
    }
    return result;
  }

  const fs::path& _path;
  std::string_view _content;
};

}  // namespace

void File::write(std::string_view content, Links links) const {
  Writer(_path, content).write(links);
}

}  // namespace pellan
