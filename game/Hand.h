#pragma once
// A hand of cards as the table counts it: aces count 11 while they fit, one at a time back to 1
// when the total would pass 21.
#include <array>
#include <cstdint>

#include "rules/Cards.h"

namespace bj {

class Hand {
 public:
  // No hand holds more: 21 cards of total 21, and a split ace's hand at most 22.
  static constexpr int kMaxCards = 24;

  // Adds a card by its number (0..415).
  void Add(int card) {
    if (count_ < kMaxCards) cards_[static_cast<std::size_t>(count_)] = static_cast<int16_t>(card);
    ++count_;
    const int value = FaceValue(CardFace(card));
    total_ = static_cast<int16_t>(total_ + value);
    if (value == 11) ++softAces_;
    while (total_ > 21 && softAces_ > 0) {
      total_ = static_cast<int16_t>(total_ - 10);
      --softAces_;
    }
  }

  int Count() const { return count_; }
  int Card(int i) const { return cards_[static_cast<std::size_t>(i)]; }
  // The table's total: aces 11 where they fit.
  int Total() const { return total_; }
  // Aces still counted 11.
  int SoftAces() const { return softAces_; }
  bool Busted() const { return total_ > 21; }
  // Two cards of the same value: any two ten-valued cards make a pair.
  bool Pair() const {
    return count_ == 2 && FaceValue(CardFace(cards_[0])) == FaceValue(CardFace(cards_[1]));
  }
  // 21 on the first two cards (a split hand's 21 is no natural; the caller knows).
  bool Natural() const { return count_ == 2 && total_ == 21; }

 private:
  std::array<int16_t, kMaxCards> cards_{};
  int16_t count_ = 0;
  int16_t total_ = 0;
  int16_t softAces_ = 0;
};

}  // namespace bj
