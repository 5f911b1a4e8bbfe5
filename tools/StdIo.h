#pragma once
// The analyser's standard input and output with their failures told: a read error is not taken
// for the end of the requests, and output that could not be written is not taken for success.
#include <iosfwd>
#include <streambuf>
#include <vector>

namespace bj::cli {

// A file descriptor read with read(2). std::cin takes a read error (standard input a folder, or
// closed) for the end of the input; here it is a CliError (exit 2) naming the cause.
class FdInput : public std::streambuf {
 public:
  explicit FdInput(int fd);

 protected:
  int_type underflow() override;

 private:
  int fd_;
  std::vector<char> buffer_;
};

// Flushes `out`, then a CliError (exit 1) when any of what was written to it was lost: a full
// disk, /dev/full, a closed pipe whose signal is ignored.
void CheckWritten(std::ostream& out);

}  // namespace bj::cli
