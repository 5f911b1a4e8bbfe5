#pragma once
// Cards as the analyser's user types them: A, 2..9, and T, J, Q, K or 10 for a ten-valued card.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bj::cli {

// Rank 1 (ace) .. 10, or nothing for text that is not a card. Case does not matter.
inline std::optional<int> ParseCard(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text == "10") return 10;
  if (text.size() != 1) return std::nullopt;
  const char c = text[0];
  if (c >= '2' && c <= '9') return c - '0';
  switch (c) {
    case 'A':
    case 'a':
      return 1;
    case 'T':
    case 't':
    case 'J':
    case 'j':
    case 'Q':
    case 'q':
    case 'K':
    case 'k':
      return 10;
    default:
      return std::nullopt;
  }
}

// A comma-separated list of cards. An empty text is an empty list; an empty item is an error.
// On error `bad` holds the offending item.
inline bool ParseCardList(std::string_view text, std::vector<int>& ranks, std::string& bad) {
  ranks.clear();
  if (text.empty()) return true;
  for (;;) {
    const auto comma = text.find(',');
    const std::string_view item = text.substr(0, comma);
    const auto rank = ParseCard(item);
    if (!rank) {
      bad = std::string(item);
      return false;
    }
    ranks.push_back(*rank);
    if (comma == std::string_view::npos) return true;
    text.remove_prefix(comma + 1);
  }
}

// The card's name for messages and charts: "A", "2" .. "9", "10".
inline std::string CardName(int rank) { return rank == 1 ? "A" : std::to_string(rank); }

}  // namespace bj::cli
