// "BJhelp.txt" as the program reads it and finds its topics in it: the bounded reader gives a
// file of at most its limit back whole and refuses a larger one with a reason; the help read
// from any bytes holds at least the welcome text, and every topic of every help menu lands
// inside the text, its heading at the start of a line.
#include <unistd.h>

#include <QString>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "files/FileWrite.h"
#include "fuzz/FuzzCheck.h"
#include "widgets/HelpText.h"
#include "widgets/HelpTopics.h"

namespace {

// The help viewer's bound; small inputs reach it with -max_len.
constexpr std::size_t kHelpReadLimit = std::size_t{1} << 20;

// The help is read from the working folder: each input gets a folder of its own, removed with
// its file before the next.
class ScratchFolder {
 public:
  ScratchFolder() {
    BJ_FUZZ_CHECK(::mkdtemp(name_.data()) != nullptr);
    BJ_FUZZ_CHECK(::chdir(name_.c_str()) == 0);
  }
  ~ScratchFolder() {
    ::unlink(bj::kHelpFileName);
    BJ_FUZZ_CHECK(::chdir("/") == 0 && ::rmdir(name_.c_str()) == 0);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

 private:
  std::string name_ = "/tmp/bj-help-fuzz-XXXXXX";
};

void CheckTopics(const QString& text) {
  for (const bj::HelpMenuOf menu :
       {bj::HelpMenuOf::Casino, bj::HelpMenuOf::Table, bj::HelpMenuOf::WhatIf}) {
    for (const bj::HelpTopic& topic : bj::HelpTopicsOf(menu)) {
      const int at = bj::TopicOffset(topic, text);
      BJ_FUZZ_CHECK(at >= 0);
      const int shown = bj::TopicShownAt(topic, text);
      BJ_FUZZ_CHECK(shown >= 0);
      if (topic.heading != nullptr && at != topic.offset) {
        // Found by its heading: a whole line of the text, shown from below it.
        BJ_FUZZ_CHECK(at < text.size() && (at == 0 || text[at - 1] == QLatin1Char('\n')));
        BJ_FUZZ_CHECK(shown >= at && shown <= text.size());
      }
      const int heading = bj::TopicHeadingPosition(shown, text);
      BJ_FUZZ_CHECK(heading >= -1 && heading <= shown && heading < text.size());
      BJ_FUZZ_CHECK(heading <= 0 || text[heading - 1] == QLatin1Char('\n'));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace bj;
  const ScratchFolder folder;
  {
    std::ofstream out(kHelpFileName, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  // A limit below the input's size too, so both sides of the bound are tried.
  for (const std::size_t limit : {kHelpReadLimit, size / 2}) {
    const FileReadResult read = ReadFileBounded(kHelpFileName, limit);
    if (size <= limit) {
      BJ_FUZZ_CHECK(read.ok());
      BJ_FUZZ_CHECK(read.bytes.size() == size);
      BJ_FUZZ_CHECK(size == 0 || std::equal(read.bytes.begin(), read.bytes.end(), data));
    } else {
      BJ_FUZZ_CHECK(!read.ok() && read.refused && !read.problem.empty());
    }
  }
  // Too short a file gives the built-in help, which holds the welcome text.
  const QString file = ReadHelpFile();
  BJ_FUZZ_CHECK(file.size() >= kWelcomeLength);
  BJ_FUZZ_CHECK(size < static_cast<std::size_t>(kWelcomeLength) || size > kHelpReadLimit ||
                file.size() == static_cast<qsizetype>(size));
  BJ_FUZZ_CHECK(ReadWelcomeText().size() == kWelcomeLength);
  CheckTopics(ReadHelpText());
  // The topics in the input as it came too, however short.
  CheckTopics(
      QString::fromLatin1(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
  return 0;
}
