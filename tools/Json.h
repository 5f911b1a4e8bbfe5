#pragma once
// How the analyser reads a batch request and the few helpers with which it writes JSON. The
// replies are written here, not by nlohmann-json: its numbers and escapes differ from ours.
#include <cstdio>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace bj::cli {

// A batch request as read: nlohmann-json's document, objects keeping their keys in order.
using Json = nlohmann::ordered_json;

// Parses one complete JSON text with nlohmann-json, refusing what no request holds: nesting
// deeper than 64, a key twice in one object, a number that is not finite. On failure `error`
// says what is wrong and at which column ("expected ':' at column 7").
bool ParseJson(std::string_view text, Json& out, std::string& error);

// Where the UTF-8 sequence at the start of `s` goes wrong: the offset of the first byte that
// does not fit (s.size() when the text ends first), or npos when it is well-formed.
inline std::size_t Utf8BadByte(std::string_view s, std::size_t* length = nullptr) {
  const auto byte = [&s](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char b = byte(0);
  std::size_t n = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (b >= 0xC2 && b <= 0xDF) {
    n = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    n = 3;
    if (b == 0xE0) low = 0xA0;   // no overlong forms
    if (b == 0xED) high = 0x9F;  // no surrogates
  } else if (b >= 0xF0 && b <= 0xF4) {
    n = 4;
    if (b == 0xF0) low = 0x90;
    if (b == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  for (std::size_t i = 1; i < n; ++i) {
    if (i >= s.size()) return s.size();
    if (byte(i) < (i == 1 ? low : 0x80) || byte(i) > (i == 1 ? high : 0xBF)) return i;
  }
  if (length != nullptr) *length = n;
  return std::string_view::npos;
}

// The length of the well-formed UTF-8 sequence at the start of `s`, or 0 when it is not one.
inline std::size_t Utf8SequenceLength(std::string_view s) {
  std::size_t length = 0;
  return Utf8BadByte(s, &length) == std::string_view::npos ? length : 0;
}

// A JSON string. Text that is not valid UTF-8 (a key name typed as raw bytes) shows each bad
// byte as the four characters \xHH, so every reply stays valid JSON.
inline std::string JsonQuote(std::string_view s) {
  std::string out = "\"";
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
          out += buf;
        } else if (static_cast<unsigned char>(c) < 0x80) {
          out += c;
        } else if (const std::size_t n = Utf8SequenceLength(s.substr(i)); n > 0) {
          out.append(s.substr(i, n));
          i += n - 1;
        } else {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\\\x%02X", static_cast<unsigned char>(c));
          out += buf;
        }
    }
  }
  return out + "\"";
}

// Nine significant digits carry a float exactly. Callers check finiteness first: JSON has no
// infinity or NaN.
inline std::string JsonNumber(double value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", value);
  return buf;
}

}  // namespace bj::cli
