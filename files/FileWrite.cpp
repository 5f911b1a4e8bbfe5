#include "files/FileWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace bj {

namespace {

std::string ErrnoText() { return std::strerror(errno); }

FileWriteResult Failure(const std::string& what) { return FileWriteResult{false, what}; }

// Reads everything from an open descriptor; false on a read error.
bool ReadAll(int fd, std::vector<uint8_t>& out) {
  uint8_t buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) return true;
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    out.insert(out.end(), buffer, buffer + n);
  }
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

// The file a rename must replace: through a symbolic link to its target, so the link survives.
std::string ResolveTarget(const std::string& path) {
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved) != nullptr) return resolved;
  return path;
}

}  // namespace

FileWriteResult WriteFileStartAtomic(const std::string& path, const std::vector<uint8_t>& data) {
  const std::string target = ResolveTarget(path);

  // The old file's tail and permissions carry over to the new one.
  std::vector<uint8_t> old;
  mode_t mode = 0;
  bool haveOld = false;
  const int oldFd = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
  if (oldFd >= 0) {
    struct stat st {};
    const bool ok = ::fstat(oldFd, &st) == 0 && ReadAll(oldFd, old);
    const std::string why = ErrnoText();
    ::close(oldFd);
    if (!ok) return Failure("cannot read " + path + ": " + why);
    mode = st.st_mode & 07777;
    haveOld = true;
  } else if (errno != ENOENT) {
    return Failure("cannot open " + path + ": " + ErrnoText());
  }
  if (!haveOld) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }

  std::string temp = target + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    return Failure("cannot create a temporary file in " + FolderOf(target) + ": " + ErrnoText());
  }
  auto fail = [&](const std::string& what) {
    const std::string why = ErrnoText();
    ::close(fd);
    ::unlink(temp.c_str());
    return Failure(what + ": " + why);
  };

  if (!WriteAll(fd, data.data(), data.size())) return fail("cannot write " + temp);
  if (old.size() > data.size() &&
      !WriteAll(fd, old.data() + data.size(), old.size() - data.size())) {
    return fail("cannot write " + temp);
  }
  if (::fchmod(fd, mode) != 0) return fail("cannot set the permissions of " + temp);
  if (::fsync(fd) != 0) return fail("cannot flush " + temp);
  if (::close(fd) != 0) {
    const std::string why = ErrnoText();
    ::unlink(temp.c_str());
    return Failure("cannot write " + temp + ": " + why);
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    const std::string why = ErrnoText();
    ::unlink(temp.c_str());
    return Failure("cannot replace " + path + ": " + why);
  }
  // Make the rename itself durable; the new file is in place whatever this says.
  const int dirFd = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return {};
}

std::vector<uint8_t> ReadWholeFile(const std::string& path) {
  std::vector<uint8_t> out;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return out;
  if (!ReadAll(fd, out)) out.clear();
  ::close(fd);
  return out;
}

bool FileReadable(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  const bool ok = ::fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode);
  ::close(fd);
  return ok;
}

}  // namespace bj
