#pragma once
// What the table remembers about the round in play and the run, under the names the rules of
// play use. Hands are numbered 1 and 2; slot 0 of each pair is unused.
#include <array>
#include <cstdint>

#include "engine/Format.h"
#include "table/TablePlaces.h"

namespace bj {

struct TableState {
  int16_t StratAdvOn = 1;
  std::array<Money, 3> Stake{};
  int16_t BaseStake = 0;
  Money TotalWon = 0;  // never reset during a run
  std::array<int16_t, 3> HandTotal{};
  std::array<int16_t, 3> HandSoftAces{};
  int16_t DealerTotal = 0;
  int16_t DealerSoftAces = 0;
  int16_t HoleCard = 0;
  int16_t FirstCardValue = 0;
  int16_t DealtTotal = 0;
  bool SplitActive = false;
  bool OnHand2 = false;
  bool Hand1Busted = false;
  bool Hand2Busted = false;
  std::array<bool, 3> Doubled{};
  int16_t HitsTaken = 0;
  int16_t CardsOnTable = 0;
  TwipPoint NextPlayerPlace = kPlayerPlace1;
  TwipPoint NextDealerPlace = kUpPlace;
  TwipPoint PlayerStack;
  TwipPoint DealerRack;

  // The table's own copies of the engine's hand inputs: nothing another screen evaluates can
  // change them.
  int16_t UpCard = 0;
  int16_t PlayerTotal = 0;
  int16_t SoftAces = 0;
  int16_t FirstCard = 0;
  int16_t SecondCard = 0;
  int16_t HitCard = 0;

  // "Yes" was answered this round, and whether that insurance still waits to be settled.
  bool InsuranceTaken = false;
  bool InsurancePending = false;
  // The dealer's face-down card has not been turned and counted yet.
  bool HoleCovered = false;
  // Position in the shoe of the round's first card; the round's cards follow it in order.
  int16_t RoundStart = 0;
  int16_t DealerDraws = 0;
};

}  // namespace bj
