// One line of the analyser's batch input. Every reply is one line of valid JSON: an object
// with the values, with what a natural is worth, or with "error".
#include <cstddef>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Valuer.h"
#include "fuzz/FuzzCheck.h"
#include "tools/Commands.h"
#include "tools/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace bj;
  static const auto valuer = std::make_unique<Valuer>();
  const std::string line(reinterpret_cast<const char*>(data), size);
  if (line.find('\n') != std::string::npos) return 0;  // the batch splits its input at these
  const std::string reply = cli::BatchReply(line, *valuer);
  BJ_FUZZ_CHECK(reply.find('\n') == std::string::npos);
  cli::Json json;
  std::string error;
  BJ_FUZZ_CHECK(cli::ParseJson(reply, json, error));
  BJ_FUZZ_CHECK(json.is_object());
  BJ_FUZZ_CHECK(json.contains("error") || json.contains("ev_draw") || json.contains("natural"));
  // A natural is only paid: nothing to play, nothing to surrender.
  if (json.contains("natural")) {
    BJ_FUZZ_CHECK(!json.contains("ev_draw") && !json.contains("surrender"));
  }
  for (std::size_t i = 0; i < reply.size();) {
    const auto c = static_cast<unsigned char>(reply[i]);
    if (c < 0x80) {
      BJ_FUZZ_CHECK(c >= 0x20);
      ++i;
    } else {
      const std::size_t n = cli::Utf8SequenceLength(std::string_view(reply).substr(i));
      BJ_FUZZ_CHECK(n > 0);
      i += n;
    }
  }
  return 0;
}
