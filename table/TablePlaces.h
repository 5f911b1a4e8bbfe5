#pragma once
// The fixed places and sizes of the table, in twips (Left, Top).
#include <array>

namespace bj {

struct TwipPoint {
  int left = 0;
  int top = 0;
  bool operator==(const TwipPoint&) const = default;
};

// The green table below the menu bar.
constexpr int kTableWidth = 8880;
constexpr int kTableHeight = 6345;

constexpr int kCardWidth = 1065;
constexpr int kCardHeight = 1440;
constexpr int kChipSize = 615;
constexpr int kPointerWidth = 480;
constexpr int kPointerHeight = 360;

constexpr TwipPoint kShoePlace{5640, 120};
constexpr TwipPoint kPlayerPlace1{3840, 3720};
constexpr TwipPoint kPlayerPlace2{2400, 3720};
constexpr TwipPoint kHolePlace{3840, 120};
constexpr TwipPoint kUpPlace{2400, 120};
constexpr TwipPoint kBetSpot{3840, 2520};
constexpr TwipPoint kBetSpot2{2965, 2520};
constexpr TwipPoint kDoubleSpot1{4450, 2060};
constexpr TwipPoint kDoubleSpot2{2360, 2060};
constexpr TwipPoint kInsuranceSpot{360, 2520};
// Off the bottom edge: the half chip waits there, hidden.
constexpr TwipPoint kHalfChipRest{6720, 6600};
// Where a surrendered half stake and a lost insurance go, on the dealer's side.
constexpr TwipPoint kSurrenderSpot{1400, 50};
constexpr TwipPoint kLostInsuranceSpot{1400, 10};

// The designed places of the round's writing.
constexpr TwipPoint kPlayerTotalPlace{2400, 3480};
// Under the gap between the dealer's first two cards: the dealer's fan grows the other way.
constexpr TwipPoint kDealerTotalPlace{3600, 1600};
constexpr TwipPoint kPlayerMsgPlace{3120, 3240};
constexpr TwipPoint kDealerMsgPlace{3240, 1920};

// Where "Total Won" stands while it fits; a long amount moves it left, never off the table.
constexpr TwipPoint kWonPlace{7200, 3960};
// A mistake's note: right of the first hit card, under "Total Won" and above the chips.
constexpr TwipPoint kNotePlace{5460, 4410};

// The four chips: the player's (clickable) and the dealer's rack.
constexpr std::array<int, 4> kChipValues{5, 10, 25, 100};
constexpr std::array<TwipPoint, 4> kPlayerChipPlaces{TwipPoint{7440, 5400}, TwipPoint{6720, 5640},
                                                     TwipPoint{7920, 4800}, TwipPoint{8160, 5520}};
constexpr std::array<TwipPoint, 4> kRackChipPlaces{TwipPoint{0, 840}, TwipPoint{720, 840},
                                                   TwipPoint{0, 120}, TwipPoint{720, 120}};

}  // namespace bj
