/*
 * Turns arguments into option names and values by moving one index forward, holding text after '='
 * back until the next option. Callers must see AtEnd() return false before NextOption(), which
 * indexes without a check.
 */
#include "tools/ArgReader.h"

#include <charconv>

#include "tools/CliError.h"

namespace bj::cli {

std::string ArgReader::NextOption() {
  current_ = args_[next_++];
  attached_.reset();
  const auto eq = current_.find('=');
  if (current_.rfind("--", 0) == 0 && eq != std::string::npos) {
    attached_ = current_.substr(eq + 1);
    current_.resize(eq);
  }
  return current_;
}

std::string ArgReader::Value() {
  if (attached_) return *attached_;
  if (AtEnd()) throw CliError(current_ + " needs a value");
  return args_[next_++];
}

void ArgReader::NoValue() const {
  if (attached_) throw CliError(current_ + " takes no value");
}

int ParseInt(const std::string& text, int min, int max, const std::string& what) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  // Parsing stops at the first non-digit, so "12x" yields 12 but leaves the pointer short of the
  // end and is refused.
  if (text.empty() || result.ec != std::errc() || result.ptr != end || value < min || value > max) {
    throw CliError(what + " must be a whole number from " + std::to_string(min) + " to " +
                   std::to_string(max) + ", not '" + text + "'");
  }
  return value;
}

}  // namespace bj::cli
