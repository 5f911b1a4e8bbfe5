#include "files/FileWrite.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string_view>

namespace bj {

namespace {

std::string ErrnoText() { return std::strerror(errno); }

// `what` and `reason` make the one line of `error`; `folder` is set when the folder is at fault.
FileWriteResult Failure(const std::string& what, const std::string& reason,
                        const std::string& folder = {}) {
  return FileWriteResult{false, what + ": " + reason, reason, folder};
}

// Reads up to `most` bytes from an open descriptor; false on a read error.
bool ReadAtMost(int fd, std::size_t most, std::vector<uint8_t>& out) {
  uint8_t buffer[65536];
  while (out.size() < most) {
    const std::size_t want = std::min(sizeof buffer, most - out.size());
    const ssize_t n = ::read(fd, buffer, want);
    if (n == 0) return true;
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    out.insert(out.end(), buffer, buffer + n);
  }
  return true;
}

bool WriteAll(int fd, const uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string LimitText(std::size_t limit) {
  return "larger than " + std::to_string(limit >> 20) + " MB";
}

// The file a rename must replace: through symbolic links to their target, so the links survive,
// even when the target does not exist yet. Empty with `error` set when the path cannot be used.
std::string ResolveTarget(const std::string& path, FileWriteResult& error) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) {
      error = Failure("cannot read " + path, std::strerror(EISDIR));  // as it has always said
      return {};
    }
    if (!S_ISREG(st.st_mode)) {
      error = Failure("cannot replace " + path, "not a regular file");
      return {};
    }
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
  }
  if (errno != ENOENT) {
    // A folder on the way that is a file or may not be searched.
    const bool folder = errno == ENOTDIR || errno == EACCES;
    const std::string why = ErrnoText();
    error = Failure("cannot open " + path, why, folder ? FolderOf(path) : std::string());
    return {};
  }
  // Nothing at the end of the path; follow a dangling link by hand to the name it points at.
  std::string current = path;
  for (int hops = 0; hops < 40; ++hops) {
    if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
    char link[PATH_MAX];
    const ssize_t n = ::readlink(current.c_str(), link, sizeof link - 1);
    if (n <= 0) return current;
    const std::string next(link, static_cast<std::size_t>(n));
    current = next.front() == '/' ? next : FolderOf(current) + "/" + next;
  }
  error = Failure("cannot open " + path, "too many levels of symbolic links");
  return {};
}

// The process id in a temporary name of `base` (".BASE.PID.tmp"), or 0 when it is none.
pid_t TemporaryNamePid(std::string_view name, const std::string& base) {
  const std::string_view suffix = ".tmp";
  const std::size_t head = base.size() + 2;
  if (name.size() <= head + suffix.size() || name[0] != '.' ||
      name.substr(1, base.size()) != base || name[head - 1] != '.' || !name.ends_with(suffix)) {
    return 0;
  }
  const std::string_view digits = name.substr(head, name.size() - head - suffix.size());
  if (digits.size() > 9 || digits.front() == '0') return 0;
  pid_t pid = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return 0;
    pid = pid * 10 + (c - '0');
  }
  return pid;
}

// Removes the temporary files of other processes beside `target` whose process no longer
// runs: each was left by a crash between its creation and its rename. One whose process runs,
// or may not be signalled, is left alone.
void RemoveOrphanedTemporaries(const std::string& target) {
  DIR* dir = ::opendir(FolderOf(target).c_str());
  if (dir == nullptr) return;
  const std::string base = BaseOf(target);
  while (const dirent* entry = ::readdir(dir)) {
    const pid_t pid = TemporaryNamePid(entry->d_name, base);
    if (pid <= 0 || pid == ::getpid()) continue;
    if (::kill(pid, 0) != 0 && errno == ESRCH) ::unlinkat(::dirfd(dir), entry->d_name, 0);
  }
  ::closedir(dir);
}

// The writes of this process follow one another: its threads share one temporary name.
std::mutex& WriteLock() {
  static std::mutex lock;
  return lock;
}

}  // namespace

std::string TemporaryNameFor(const std::string& target) {
  return TemporaryNameFor(target, static_cast<int>(::getpid()));
}

std::string TemporaryNameFor(const std::string& target, int pid) {
  const std::string folder = FolderOf(target);
  return (folder == "/" ? "" : folder) + "/." + BaseOf(target) + "." + std::to_string(pid) + ".tmp";
}

FileWriteResult WriteFileStartAtomic(const std::string& path, const std::vector<uint8_t>& data) {
  const std::lock_guard<std::mutex> one(WriteLock());
  FileWriteResult refused;
  const std::string target = ResolveTarget(path, refused);
  if (target.empty()) return refused;
  const std::string folder = FolderOf(target);

  // The old file's tail, owner and permissions carry over to the new one.
  std::vector<uint8_t> old;
  struct stat oldStat {};
  bool haveOld = false;
  const FileReadResult read = ReadFileBounded(target, kRecordReadLimit);
  if (!read.missing) {
    if (!read.ok()) return Failure("cannot replace " + path, read.problem);
    if (::stat(target.c_str(), &oldStat) != 0) {
      const std::string why = ErrnoText();
      return Failure("cannot open " + path, why);
    }
    old = read.bytes;
    haveOld = true;
  }
  mode_t mode = oldStat.st_mode & 07777;
  if (!haveOld) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }

  // This process's name, left by a crash of an earlier process with the same id, is removed
  // and made anew; so are the names of processes that have gone.
  RemoveOrphanedTemporaries(target);
  const std::string temp = TemporaryNameFor(target);
  const int unlinkError = ::unlink(temp.c_str()) == 0 ? 0 : errno;
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    const int openError = errno;
    if (openError == EEXIST && unlinkError != 0) {
      return Failure("cannot remove the old temporary file " + temp, std::strerror(unlinkError),
                     folder);
    }
    // A read-only folder says so here; a failed removal of a name that is not there does not.
    return Failure("cannot create a temporary file in " + folder, std::strerror(openError), folder);
  }
  auto fail = [&](const std::string& what) {
    const std::string why = ErrnoText();
    ::close(fd);
    ::unlink(temp.c_str());
    return Failure(what, why, folder);
  };

  if (!WriteAll(fd, data.data(), data.size())) return fail("cannot write " + temp);
  if (old.size() > data.size() &&
      !WriteAll(fd, old.data() + data.size(), old.size() - data.size())) {
    return fail("cannot write " + temp);
  }
  // The owner first, since a change of owner may clear mode bits; only the super-user may give
  // a file away, so the group alone is tried next and a refusal is no failure.
  if (haveOld && ::fchown(fd, oldStat.st_uid, oldStat.st_gid) != 0) {
    (void)::fchown(fd, static_cast<uid_t>(-1), oldStat.st_gid);
  }
  if (::fchmod(fd, mode) != 0) return fail("cannot set the permissions of " + temp);
  if (::fsync(fd) != 0) return fail("cannot flush " + temp);
  if (::close(fd) != 0) {
    const std::string why = ErrnoText();
    ::unlink(temp.c_str());
    return Failure("cannot write " + temp, why, folder);
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    const std::string why = ErrnoText();
    ::unlink(temp.c_str());
    return Failure("cannot replace " + path, why, folder);
  }
  // Make the rename itself durable; the new file is in place whatever this says.
  const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return {};
}

FileReadResult ReadFileBounded(const std::string& path, std::size_t limit) {
  FileReadResult result;
  // Without blocking: opening a FIFO must not wait for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) {
      result.missing = true;
    } else {
      result.problem = ErrnoText();
    }
    return result;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    result.problem = ErrnoText();
  } else if (!S_ISREG(st.st_mode)) {
    result.problem = "not a regular file";
    result.refused = true;
  } else if (static_cast<uintmax_t>(st.st_size) > limit) {
    result.problem = LimitText(limit);
    result.refused = true;
  } else if (!ReadAtMost(fd, limit + 1, result.bytes)) {
    result.problem = ErrnoText();
  } else if (result.bytes.size() > limit) {
    result.problem = LimitText(limit);  // it grew while being read
    result.refused = true;
  }
  ::close(fd);
  if (!result.problem.empty()) result.bytes.clear();
  return result;
}

std::vector<uint8_t> ReadWholeFile(const std::string& path) {
  return ReadFileBounded(path, kRecordReadLimit).bytes;
}

bool FileReadable(const std::string& path) { return ReadFileBounded(path, kRecordReadLimit).ok(); }

}  // namespace bj
