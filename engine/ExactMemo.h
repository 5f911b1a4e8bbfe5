#pragma once
// A fixed table from 64-bit keys to values, for the exact method's memos: allocated once, cleared
// by starting a new generation, never grown. A full table keeps what it has and stores nothing
// more, so that the caller computes again instead.
#include <cstdint>
#include <vector>

namespace bj {

template <typename V>
class ExactMemo {
 public:
  explicit ExactMemo(int bits) : bits_(bits), slots_(std::size_t{1} << bits) {}

  void Clear() {
    used_ = 0;
    if (++generation_ != 0) return;
    // The generations have come round: no slot may pass for a current one.
    for (Slot& s : slots_) s.generation = 0;
    generation_ = 1;
  }

  // The value stored under `key`, or else a fresh value stored under it (`added` true), or
  // nullptr when the table is full.
  V* FindOrInsert(uint64_t key, bool& added) {
    added = false;
    for (std::size_t i = Home(key), probes = 0; probes < kMaxProbes; i = Next(i), ++probes) {
      Slot& s = slots_[i];
      if (s.generation == generation_) {
        if (s.key == key) return &s.value;
        continue;
      }
      if (used_ * 4 >= slots_.size() * 3) return nullptr;
      s.generation = generation_;
      s.key = key;
      s.value = V{};
      ++used_;
      added = true;
      return &s.value;
    }
    return nullptr;
  }

  std::size_t Size() const { return used_; }

 private:
  static constexpr std::size_t kMaxProbes = 64;
  struct Slot {
    uint64_t key = 0;
    uint32_t generation = 0;
    V value{};
  };
  std::size_t Home(uint64_t key) const {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - bits_));
  }
  std::size_t Next(std::size_t i) const { return (i + 1) & (slots_.size() - 1); }

  int bits_;
  std::vector<Slot> slots_;
  uint32_t generation_ = 1;
  std::size_t used_ = 0;
};

}  // namespace bj
