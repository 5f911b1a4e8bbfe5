// "BJhelp.txt" as the program reads it, through the bounded reader of data files: a file of
// at most the help's limit comes back whole, a larger one is refused with a reason.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "files/FileWrite.h"
#include "fuzz/FuzzCheck.h"

namespace {

// The help viewer's bound; small inputs reach it with -max_len.
constexpr std::size_t kHelpReadLimit = std::size_t{1} << 20;

const std::string& ScratchFile() {
  static const std::string path = "/tmp/bj-help-fuzz-" + std::to_string(::getpid()) + ".txt";
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace bj;
  {
    std::ofstream out(ScratchFile(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  // A limit below the input's size too, so both sides of the bound are tried.
  for (const std::size_t limit : {kHelpReadLimit, size / 2}) {
    const FileReadResult read = ReadFileBounded(ScratchFile(), limit);
    if (size <= limit) {
      BJ_FUZZ_CHECK(read.ok());
      BJ_FUZZ_CHECK(read.bytes.size() == size);
      BJ_FUZZ_CHECK(size == 0 || std::equal(read.bytes.begin(), read.bytes.end(), data));
    } else {
      BJ_FUZZ_CHECK(!read.ok() && read.refused && !read.problem.empty());
    }
  }
  return 0;
}
