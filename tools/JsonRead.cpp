// Batch requests are read with nlohmann-json's SAX parser. The document is built here so that
// the checks a request needs (nesting, keys twice, numbers beyond a double) are made while it is
// read, and a parse error is told in the analyser's own words at the column where the text goes
// wrong: the reader counts the bytes nlohmann has taken and knows what it expected next. What
// went wrong inside a token is found from the token's own bytes, never from the wording of
// nlohmann's messages, which may change from one release to the next.
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_set>
#include <vector>

#include "tools/Json.h"

namespace bj::cli {

namespace {

// Deep enough for any request; bounded so that hostile input cannot exhaust memory.
constexpr std::size_t kMaxDepth = 64;

// How far nlohmann's lexer has read.
struct ReadState {
  const char* begin = nullptr;
  std::size_t read = 0;  // bytes taken so far
  bool atEnd = false;    // it has looked past the last byte
};

// A pointer into the text that tells the ReadState what the lexer takes.
class CountingIterator {
 public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  CountingIterator() = default;
  CountingIterator(const char* p, ReadState* state) : p_(p), state_(state) {}
  reference operator*() const {
    state_->read = static_cast<std::size_t>(p_ - state_->begin) + 1;
    return *p_;
  }
  CountingIterator& operator++() {
    ++p_;
    return *this;
  }
  CountingIterator operator++(int) {
    CountingIterator old = *this;
    ++p_;
    return old;
  }
  // The lexer asks before each byte whether the text has ended.
  friend bool operator==(const CountingIterator& a, const CountingIterator& b) {
    if (a.p_ == b.p_ && a.state_ != nullptr) a.state_->atEnd = true;
    return a.p_ == b.p_;
  }

 private:
  const char* p_ = nullptr;
  ReadState* state_ = nullptr;
};

// A byte for a message: itself when printable, else its code, so that the message stays plain
// text whatever the input held.
std::string Shown(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (u >= 0x20 && u < 0x7F) return std::string("character '") + c + "'";
  char buf[16];
  std::snprintf(buf, sizeof buf, "byte 0x%02X", u);
  return buf;
}

class DocumentReader : public nlohmann::json_sax<Json> {
 public:
  DocumentReader(std::string_view text, const ReadState& state) : text_(text), state_(state) {}

  bool null() override { return Scalar(Json(nullptr)); }
  bool boolean(bool value) override { return Scalar(Json(value)); }
  bool number_integer(number_integer_t value) override {
    return Scalar(Json(static_cast<double>(value)), true);
  }
  bool number_unsigned(number_unsigned_t value) override {
    return Scalar(Json(static_cast<double>(value)), true);
  }
  bool number_float(number_float_t, const string_t& text) override {
    // Read again as the text stands: a number too small for a double is refused as well.
    double value = 0;
    const char* last = text.data() + text.size();
    const auto result = std::from_chars(text.data(), last, value);
    if (result.ec != std::errc() || result.ptr != last || !std::isfinite(value)) {
      return Fail("number out of range", ValueStart());
    }
    return Scalar(Json(value), true);
  }
  bool string(string_t& value) override { return Scalar(Json(std::move(value))); }
  bool binary(binary_t&) override { return false; }  // not in JSON text

  bool start_object(std::size_t) override { return Open(Json::object()); }
  bool start_array(std::size_t) override { return Open(Json::array()); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }

  bool key(string_t& key) override {
    // A set of the keys so far: a line of many keys is checked in linear time.
    if (!keys_.back().insert(key).second) {
      return Fail("duplicate key \"" + key + "\"", state_.read);
    }
    auto& members = stack_.back()->get_ref<Json::object_t&>();
    members.emplace_back(std::move(key), nullptr);
    slot_ = &members.back().second;
    Done(Last::Key, state_.read);
    return true;
  }

  bool parse_error(std::size_t position, const std::string&,
                   const nlohmann::detail::exception& e) override {
    Explain(position, e.id);
    return false;
  }

  // nlohmann takes a NUL byte for the end of the text; what follows the value is checked here.
  bool Finished() {
    const std::size_t i = SkipBlanks(end_);
    return i >= text_.size() || Fail("unexpected text after the value", i);
  }

  Json& Root() { return root_; }
  const std::string& Error() const { return error_; }

 private:
  // What was read last, and so what may follow.
  enum class Last { Nothing, OpenArray, OpenObject, Key, Value };
  enum class Next { Value, Key, Colon, ArrayGoesOn, ObjectGoesOn, End };

  std::size_t SkipBlanks(std::size_t i) const {
    while (i < text_.size() &&
           (text_[i] == ' ' || text_[i] == '\t' || text_[i] == '\n' || text_[i] == '\r')) {
      ++i;
    }
    return i;
  }

  // Where the value now being read starts: after the last token, the blanks and the ',' or ':'.
  std::size_t ValueStart() const {
    std::size_t i = SkipBlanks(end_);
    if (last_ == Last::Key || last_ == Last::Value) i = SkipBlanks(i + 1);
    return i;
  }

  bool Fail(const std::string& what, std::size_t at) {
    error_ = what + " at column " + std::to_string(at + 1);
    return false;
  }

  void Done(Last last, std::size_t end) {
    last_ = last;
    end_ = end;
  }

  // Where the next value goes: the end of the open array, the member of the key just read, or
  // the document itself. Nothing is added to a parent while a child is open, so the pointers
  // on the stack stay valid.
  Json* Place() {
    if (stack_.empty()) return &root_;
    Json& top = *stack_.back();
    if (top.is_array()) {
      auto& items = top.get_ref<Json::array_t&>();
      items.emplace_back();
      return &items.back();
    }
    return slot_;
  }

  bool DepthOk() {
    if (stack_.size() <= kMaxDepth) return true;
    return Fail("nesting too deep", ValueStart());
  }

  bool Scalar(Json value, bool number = false) {
    if (!DepthOk()) return false;
    *Place() = std::move(value);
    // A number ends where the lexer stopped, one byte before the byte it looked at next.
    Done(Last::Value, number && !state_.atEnd ? state_.read - 1 : state_.read);
    return true;
  }

  bool Open(Json value) {
    if (!DepthOk()) return false;
    const bool array = value.is_array();
    Json* place = Place();
    *place = std::move(value);
    stack_.push_back(place);
    keys_.emplace_back();
    Done(array ? Last::OpenArray : Last::OpenObject, state_.read);
    return true;
  }

  bool Close() {
    stack_.pop_back();
    keys_.pop_back();
    Done(Last::Value, state_.read);
    return true;
  }

  // The error nlohmann found (`id`, the kind of its exception), told as: what was expected
  // after the last good token, or what is wrong inside the token where a value or key begins,
  // which its first byte names as nlohmann's lexer reads it. `position` counts the bytes the
  // lexer had taken, the end of the text counting as one.
  void Explain(std::size_t position, int id) {
    const std::size_t size = text_.size();
    std::size_t i = SkipBlanks(end_);
    Next next = Next::Value;
    switch (last_) {
      case Last::Nothing:
      case Last::OpenArray:
        next = Next::Value;
        break;
      case Last::OpenObject:
        next = Next::Key;
        break;
      case Last::Key:
        next = Next::Colon;
        break;
      case Last::Value:
        next = stack_.empty()              ? Next::End
               : stack_.back()->is_array() ? Next::ArrayGoesOn
                                           : Next::ObjectGoesOn;
        break;
    }
    // A separator the parser took: the error lies in what follows it.
    const bool colon = next == Next::Colon && i < size && text_[i] == ':';
    const bool comma =
        (next == Next::ArrayGoesOn || next == Next::ObjectGoesOn) && i < size && text_[i] == ',';
    if ((colon || comma) && position > i + 1) {
      next = next == Next::ObjectGoesOn ? Next::Key : Next::Value;
      i = SkipBlanks(i + 1);
    }
    const char first = i < size ? text_[i] : '\0';
    const bool inString = first == '"';
    switch (next) {
      case Next::Value:
        if (stack_.size() > kMaxDepth) {
          Fail("nesting too deep", i);
        } else if (i >= size) {
          Fail("missing value", i);
        } else if (id == 406) {
          Fail("number out of range", i);
        } else if (inString) {
          StringError(i);
        } else if (first == '-' || std::isdigit(static_cast<unsigned char>(first)) != 0) {
          Fail("bad number", position - 1);  // where the lexer stopped reading the number
        } else if (first == 't' || first == 'f' || first == 'n') {
          Fail("invalid literal", i);
        } else {
          Fail("unexpected " + Shown(text_[i]), i);
        }
        break;
      case Next::Key:
        if (inString) {
          StringError(i);
        } else {
          Fail("expected a key", i);
        }
        break;
      case Next::Colon:
        Fail("expected ':'", i);
        break;
      case Next::ArrayGoesOn:
        Fail("expected ',' or ']'", i);
        break;
      case Next::ObjectGoesOn:
        Fail("expected ',' or '}'", i);
        break;
      case Next::End:
        Fail("unexpected text after the value", i);
        break;
    }
  }

  // The four hex digits of a \u escape at `h`: the code unit, or a failure at the first byte
  // that is not one (a short escape when fewer than four bytes are left).
  bool Hex4(std::size_t h, unsigned& unit) {
    if (h + 4 > text_.size()) return Fail("short \\u escape", h);
    const char* digits = text_.data() + h;
    const char* end = std::from_chars(digits, digits + 4, unit, 16).ptr;
    return end == digits + 4 ||
           Fail("bad \\u escape", h + static_cast<std::size_t>(end - digits) + 1);
  }

  // The escape whose backslash is at `k`; false with the error told. `k` moves past it.
  bool Escape(std::size_t& k) {
    const std::size_t size = text_.size();
    if (k + 1 >= size) return Fail("unterminated string", size);
    const char c = text_[k + 1];
    if (c != 'u') {
      if (std::string_view("\"\\/bfnrt").find(c) == std::string_view::npos) {
        return Fail("bad escape", k + 2);
      }
      k += 2;
      return true;
    }
    unsigned unit = 0;
    if (!Hex4(k + 2, unit)) return false;
    k += 6;
    if (unit >= 0xDC00 && unit <= 0xDFFF) return Fail("unpaired surrogate", k);
    if (unit < 0xD800 || unit > 0xDBFF) return true;
    // A high surrogate: a low one must follow at once.
    if (k + 1 >= size || text_[k] != '\\' || text_[k + 1] != 'u') {
      return Fail("unpaired surrogate", k);
    }
    if (!Hex4(k + 2, unit)) return false;
    k += 6;
    return unit >= 0xDC00 && unit <= 0xDFFF ? true : Fail("unpaired surrogate", k);
  }

  // The string at `start` that nlohmann refused, read again to say where and why.
  void StringError(std::size_t start) {
    const std::size_t size = text_.size();
    std::size_t k = start + 1;
    while (k < size && text_[k] != '"') {
      const auto c = static_cast<unsigned char>(text_[k]);
      if (c == '\\') {
        if (!Escape(k)) return;
      } else if (c < 0x20) {
        Fail("control character in a string", k + 1);
        return;
      } else if (c < 0x80) {
        ++k;
      } else if (std::size_t n = 0, bad = Utf8BadByte(text_.substr(k), &n);
                 bad == std::string_view::npos) {
        k += n;
      } else {
        Fail("invalid UTF-8 in a string", k + bad);
        return;
      }
    }
    Fail("unterminated string", size);
  }

  std::string_view text_;
  const ReadState& state_;
  Json root_;
  std::vector<Json*> stack_;                           // the open arrays and objects
  std::vector<std::unordered_set<std::string>> keys_;  // the keys of each (none for arrays)
  Json* slot_ = nullptr;                               // the value of the key just read
  Last last_ = Last::Nothing;
  std::size_t end_ = 0;  // where the last token ended
  std::string error_;
};

}  // namespace

bool ParseJson(std::string_view text, Json& out, std::string& error) {
  // nlohmann skips a byte order mark; a request never starts with one, and 0xEF cannot start
  // a value.
  if (!text.empty() && static_cast<unsigned char>(text[0]) == 0xEF) {
    error = "unexpected byte 0xEF at column 1";
    return false;
  }
  ReadState state;
  state.begin = text.data();
  DocumentReader reader(text, state);
  const CountingIterator first(text.data(), &state);
  const CountingIterator last(text.data() + text.size(), &state);
  if (!Json::sax_parse(first, last, &reader) || !reader.Finished()) {
    error = reader.Error();
    return false;
  }
  out = std::move(reader.Root());
  return true;
}

}  // namespace bj::cli
