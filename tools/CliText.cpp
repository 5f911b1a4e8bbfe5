/*
 * Makes typed text and returns fit for a one-line terminal message. Printable walks the bytes
 * once, using the UTF-8 sequence length at each high byte to tell a whole character from a lone
 * byte; Percent is independent of it.
 */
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
    // A whole UTF-8 sequence is one character: its continuation bytes are not taken for C1.
    const std::size_t n = c >= 0x80 ? Utf8SequenceLength(text.substr(i)) : 0;
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F)) {
      // Testing 0x80..0x9F before the sequence length cuts no valid character, since a UTF-8 lead
      // byte is 0xC2 or higher.
      AppendByte(out, c);
    } else if (n == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
      // U+0080..U+009F: the C1 controls in UTF-8.
      AppendByte(out, c);
      // Advancing i here consumes the second byte too: U+0085 comes out as \xC2\x85.
      AppendByte(out, static_cast<unsigned char>(text[++i]));
    } else if (n > 0) {
      out.append(text.substr(i, n));
      i += n - 1;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string Percent(double value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%+.4f %%", value * 100);
  return buf;
}

}  // namespace bj::cli
