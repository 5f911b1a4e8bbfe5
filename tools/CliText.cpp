#include "tools/CliText.h"

#include <cstdio>

#include "tools/Json.h"

namespace bj::cli {

namespace {

void AppendByte(std::string& out, unsigned char c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "\\x%02X", c);
  out += buf;
}

}  // namespace

std::string Printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F)) {
      AppendByte(out, c);
    } else if (c == 0xC2 && i + 1 < text.size() &&
               static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
      // U+0080..U+009F: the C1 controls in UTF-8.
      AppendByte(out, c);
      AppendByte(out, static_cast<unsigned char>(text[++i]));
    } else if (c >= 0x80) {
      // Keep a whole UTF-8 sequence so that its continuation bytes are not taken for C1.
      const std::size_t n = Utf8SequenceLength(text.substr(i));
      if (n == 0) {
        out += static_cast<char>(c);
      } else {
        out.append(text.substr(i, n));
        i += n - 1;
      }
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace bj::cli
