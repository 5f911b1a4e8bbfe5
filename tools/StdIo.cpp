#include "tools/StdIo.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ostream>
#include <string>

#include "tools/CliError.h"

namespace bj::cli {

namespace {

// As large as the longest request line, so that one is mostly read in one call.
constexpr std::size_t kReadSize = 64 * 1024;

}  // namespace

FdInput::FdInput(int fd) : fd_(fd), buffer_(kReadSize) {}

FdInput::int_type FdInput::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  for (;;) {
    const ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
    if (n > 0) {
      setg(buffer_.data(), buffer_.data(), buffer_.data() + n);
      return traits_type::to_int_type(*gptr());
    }
    if (n == 0) return traits_type::eof();
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      // A descriptor left non-blocking by whoever opened it: wait for the next bytes.
      pollfd wait{fd_, POLLIN, 0};
      ::poll(&wait, 1, -1);
      continue;
    }
    throw CliError(std::string("cannot read standard input: ") + std::strerror(errno));
  }
}

void CheckWritten(std::ostream& out) {
  out.flush();
  if (out) return;
  // The failed write left its cause in errno: later writes to a failed stream are not tried.
  const int cause = errno;
  throw CliError(std::string("cannot write the output") +
                     (cause != 0 ? std::string(": ") + std::strerror(cause) : std::string()),
                 kExitFailed);
}

}  // namespace bj::cli
