#include "game/Round.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "game/PlayRules.h"
#include "rules/Timings.h"

namespace bj {

// ---- the record ----

const RoundRecord& Round::Begin() {
  record_.clear();
  return record_;
}

void Round::SetLive(const Live& live) {
  live_ = live;
  Add(step::Buttons{live});
}

void Round::Text(Label label, Word word, Show show) {
  Add(step::Text{.label = label, .word = word, .show = show});
}

void Round::Total(Label label, TotalOf total, int value, Show show, Word word) {
  Add(step::Text{.label = label, .total = total, .value = value, .word = word, .show = show});
}

void Round::ChipTo(Chip chip, Spot spot) { Add(step::ChipGlide{chip, spot}); }

void Round::Counts() { Add(step::Counts{shoe_.RunningCount, shoe_.TrueCount}); }

void Round::CountCard(int rank) {
  // An ace is rank 1; its tag is the same whether taken by rank or by value.
  shoe_.CountSeen(rank, rank);
}

AdvicePoint Round::Position() const {
  AdvicePoint p;
  p.hand = {st_.UpCard, st_.PlayerTotal, st_.SoftAces, st_.FirstCard, st_.SecondCard, st_.HitCard};
  p.unseen = shoe_.Unseen;
  p.mayDouble = live_.doubleDown;
  p.maySurrender = live_.surrender && rules_.LateSurrender;
  return p;
}

AdvicePoint Round::InsurancePosition() const {
  AdvicePoint p = Position();
  p.mayDouble = p.maySurrender = false;
  p.insurance = true;
  // The up-card is counted only once the question is answered; it is seen all the same.
  if (p.unseen.RankCount[1] > 0) {
    --p.unseen.RankCount[1];
    --p.unseen.CardsLeft;
  }
  return p;
}

void Round::Advise() { Add(step::Advice{Position()}); }

ChartPosition Round::ChartAt(const Hand& hand) const {
  ChartPosition p;
  p.upCard = st_.UpCard;
  p.total = hand.Total();
  p.soft = hand.SoftAces() > 0;
  if (hand.Pair() && live_.split && live_.splitShown) p.pairRank = FaceRank(CardFace(hand.Card(0)));
  p.mayDouble = live_.doubleDown;
  p.maySurrender = live_.surrender && rules_.LateSurrender;
  return p;
}

void Round::Grade(Play chosen) {
  if (!grading_) return;
  if (!grader_) grader_ = std::make_unique<Grader>();
  const int h = st_.SplitActive && st_.OnHand2 ? 2 : 1;
  const Hand& hand = st_.Hands[static_cast<std::size_t>(h)];
  Decision d;
  d.upCard = st_.UpCard;
  for (int i = 0; i < hand.Count() && i < Hand::kMaxCards; ++i) {
    d.cards.push_back(FaceRank(CardFace(hand.Card(i))));
  }
  d.total = hand.Total();
  d.chosen = chosen;
  const std::shared_ptr<const IndexPlays> plays = indexes_ ? indexes_->Get(rules_) : nullptr;
  if (chosen == Play::Insurance || chosen == Play::NoInsurance || chosen == Play::NoAnswer) {
    d.kind = PositionKind::Insurance;
    d.stake = st_.Stake[1];
    // While the question is open the boxes count the up-card already.
    d.trueCount = shoe_.CountsWith(st_.UpCard).second;
    grader_->GradeInsurance(rules_, InsurancePosition(), plays.get(), d);
  } else {
    d.kind = hand.Pair() && live_.split && live_.splitShown ? PositionKind::Pair
             : hand.SoftAces() > 0                          ? PositionKind::Soft
                                                            : PositionKind::Hard;
    d.stake = st_.Stake[static_cast<std::size_t>(h)];
    d.trueCount = shoe_.TrueCount;
    grader_->GradePlay(rules_, Position(), ChartAt(hand), plays.get(), d, *method_);
  }
  const Standard standard = *standard_;
  Add(step::Graded{GradeNote(d, standard), d.Mistake(standard)});
  summary_.decisions.push_back(std::move(d));
}

// ---- the shoe ----

int Round::DealNext() {
  if (shoe_.CardsDealt >= shoe_.InPlay()) ReshuffleMidRound();
  return shoe_.DealCard();
}

// The shoe ran out in the middle of a round. As a dealer would, shuffle the discards of the
// earlier rounds into a new shoe; the cards on the table stay where they are and count as seen
// in the new shoe, and the face-down card stays unseen.
void Round::ReshuffleMidRound() {
  Add(step::ShuffleAnnounced{});
  std::vector<int> roundCards(shoe_.Shoe.begin() + st_.RoundStart,
                              shoe_.Shoe.begin() + shoe_.CardsDealt);
  // The shoe in play keeps its size: a change of decks waits for the next full shuffle.
  shoe_.ShuffleShoe(shoe_.InPlay() / 52);
  shoe_.StackNext(roundCards);
  shoe_.CardsDealt = static_cast<int16_t>(roundCards.size());
  for (std::size_t i = 0; i < roundCards.size(); ++i) {
    if (i == 1 && st_.HoleCovered) continue;
    CountCard(FaceRank(CardFace(roundCards[i])));
  }
  st_.RoundStart = 0;
  Counts();
  Add(step::GaugeAtDeal{shoe_.CardsDealt, shoe_.InPlay()});
}

void Round::NewShoe(int decks) {
  shoe_.ShuffleShoe(decks);
  Counts();
  Add(step::GaugeFull{});
}

void Round::TurnHoleCard() {
  Add(step::CardBackHidden{});
  if (!st_.HoleCovered) return;
  st_.HoleCovered = false;
  Add(step::HoleTurned{shoe_.Shoe[static_cast<std::size_t>(st_.RoundStart + 1)]});
  CountCard(st_.HoleCard());
  Counts();
}

const RoundRecord& Round::Shuffle() {
  Begin();
  if (!live_.shuffle) return record_;
  Live live = live_;
  live.stand = live.draw = live.doubleDown = false;
  live.chips = true;
  SetLive(live);
  NewShoe(rules_.NumDecks);
  phase_ = Phase::Betting;
  return record_;
}

// ---- the bet and the deal ----

const RoundRecord& Round::Bet(int chipValue) {
  Begin();
  if (!live_.chips || phase_ != Phase::Betting) return record_;
  st_.Stake[1] = st_.Stake[2] = chipValue * kMoneyUnit;
  st_.WonAtStart = st_.TotalWon;
  summary_ = RoundSummary{};
  summary_.rules = rules_;
  summary_.bet = st_.Stake[1];
  // The index plays take a while: under way from now, they are ready by the first decision.
  if (grading_ && indexes_) indexes_->Start(rules_);
  Add(step::RoundCardsHidden{});
  Add(step::HideAdvice{});
  Add(step::DirectHidden{});
  Add(step::TotalsCleared{});
  Live live = live_;
  live.chips = live.shuffle = false;
  SetLive(live);
  ChipTo(Chip::Bet1, Spot::BetSpot);
  DealHands();
  return record_;
}

void Round::DealHands() {
  Add(step::ClearForDeal{});
  for (Hand& h : st_.Hands) h = Hand{};
  st_.Dealer = Hand{};
  st_.HitCard = 0;
  st_.SoftAces = 0;
  st_.HitsTaken = 0;
  st_.SplitActive = st_.OnHand2 = st_.Hand1Busted = st_.Hand2Busted = false;
  st_.Doubled = {false, false, false};
  st_.Results = {};
  st_.InsuranceAsked = st_.InsuranceTaken = st_.InsurancePending = false;
  st_.DealerDraws = 0;
  st_.RoundStart = shoe_.CardsDealt;
  phase_ = Phase::Playing;

  Live live = live_;
  live.stand = live.draw = live.doubleDown = live.surrender = true;
  live.split = live.splitShown = false;
  SetLive(live);

  // The player's first card.
  int card = DealNext();
  Add(step::Card{.card = card, .to = CardTo::PlayerFirst, .index = 0});
  st_.Hands[1].Add(card);
  st_.FirstCardValue = static_cast<int16_t>(st_.Hands[1].Total());
  if (st_.FirstCardValue == 11) ++st_.SoftAces;
  st_.FirstCard = static_cast<int16_t>(FaceRank(CardFace(card)));
  CountCard(st_.FirstCard);

  // The dealer's card face down.
  card = DealNext();
  Add(step::Card{.card = card, .to = CardTo::Hole, .index = 1});
  st_.HoleCovered = true;
  st_.Dealer.Add(card);

  // The player's second card.
  card = DealNext();
  Add(step::Card{.card = card, .to = CardTo::PlayerSecond, .index = 2});
  const int value = FaceValue(CardFace(card));
  if (value == st_.FirstCardValue) {
    live = live_;
    live.splitShown = live.split = true;
    SetLive(live);
  }
  if (value == 11) ++st_.SoftAces;
  st_.SecondCard = static_cast<int16_t>(FaceRank(CardFace(card)));
  st_.PlayerTotal = static_cast<int16_t>(st_.FirstCard + st_.SecondCard);
  CountCard(st_.SecondCard);
  st_.Hands[1].Add(card);
  st_.DealtTotal = static_cast<int16_t>(st_.Hands[1].Total());
  st_.BaseStake = static_cast<int16_t>(st_.Stake[1] / kMoneyUnit);
  Total(Label::PlayerTotal, TotalOf::Player, st_.HandTotal(1), Show::Shown);

  // The dealer's card face up.
  dealtBeforeUp_ = shoe_.CardsDealt;
  card = DealNext();
  Add(step::Card{.card = card, .to = CardTo::Up, .index = 3});
  st_.UpCard = static_cast<int16_t>(FaceRank(CardFace(card)));
  st_.Dealer.Add(card);
  if (st_.UpCard == 1 && rules_.InsuranceOffered == 'Y') {
    // No play button takes a click while the question is open.
    st_.InsuranceAsked = true;
    surrenderBeforeQuestion_ = live_.surrender;
    live = live_;
    live.stand = live.doubleDown = live.draw = live.split = live.surrender = false;
    SetLive(live);
    Add(step::Advice{InsurancePosition()});
    // The up-card is counted once the question is answered, but the player sees it now: the
    // boxes show the count of every card face up.
    const auto [running, trueCount] = shoe_.CountsWith(st_.UpCard);
    Add(step::Counts{running, trueCount});
    Add(step::InsuranceAsked{});
    phase_ = Phase::Insurance;
    return;
  }
  FinishDeal();
}

const RoundRecord& Round::AnswerInsurance(bool yes) {
  return CloseInsurance(yes ? Play::Insurance : Play::NoInsurance);
}

const RoundRecord& Round::InsuranceUnanswered() { return CloseInsurance(Play::NoAnswer); }

const RoundRecord& Round::CloseInsurance(Play answer) {
  Begin();
  if (phase_ != Phase::Insurance) return record_;
  Grade(answer);
  const bool yes = answer == Play::Insurance;
  phase_ = Phase::Playing;
  Add(step::InsuranceClosed{yes});
  if (yes) {
    st_.InsuranceTaken = st_.InsurancePending = true;
    Add(step::ChipShown{Chip::Half});
    ChipTo(Chip::Half, Spot::InsuranceSpot);
  }
  Live live = live_;
  live.stand = live.doubleDown = live.draw = live.split = true;
  live.surrender = surrenderBeforeQuestion_;
  SetLive(live);
  FinishDeal();
  return record_;
}

void Round::FinishDeal() {
  CountCard(st_.UpCard);
  Add(step::GaugeAtDeal{dealtBeforeUp_, shoe_.InPlay()});
  Counts();

  st_.CardsOnTable = 4;
  Add(step::LabelHidden{Label::DealerTotal});

  // The peek, and the naturals.
  bool roundOver = false;
  if (DealerPeeks(rules_, st_.UpCard) || st_.HandTotal(1) == 21) {
    // A lost insurance is settled with pauses: the play buttons wait until the peek is over.
    const Live before = live_;
    Live held = live_;
    held.stand = held.draw = held.doubleDown = held.split = held.surrender = false;
    SetLive(held);
    roundOver = DealerBlackjack();
    if (!roundOver) {
      Live after = live_;
      after.stand = before.stand;
      after.draw = before.draw;
      after.doubleDown = before.doubleDown;
      after.split = before.split;
      after.surrender = before.surrender;
      SetLive(after);
    }
  }

  // Doubling on the first two cards.
  if (!MayDoubleOnTwo(rules_, st_.HandTotal(1)) && live_.doubleDown) {
    Live live = live_;
    live.doubleDown = false;
    SetLive(live);
  }

  // Advice, also for a hand a natural has just settled.
  Advise();
  if (st_.InsuranceAsked) Add(step::InsuranceLocked{});

  // A round a natural settled ends only now, so the advice is valued from this round's shoe
  // before the reshuffle check may start a new one.
  if (roundOver) EndOfRound();
}

// ---- naturals and insurance ----

void Round::SettleInsurance(bool dealerNatural) {
  st_.InsurancePending = false;
  const Money stake = st_.BaseStake * kMoneyUnit;
  st_.TotalWon += InsuranceResult(stake, dealerNatural);
  if (dealerNatural) {
    Add(step::Pause{kTablePauseSeconds});
    ChipTo(Chip::Half, Spot::HalfChipRest);
    Add(step::ChipHidden{Chip::Half});
  } else {
    // Shown steadily: it is news, not a result.
    Text(Label::DealerMsg, Word::NoBlackjack, Show::Shown);
    Add(step::Pause{kTablePauseSeconds});
    Add(step::Won{st_.TotalWon});
    ChipTo(Chip::Half, Spot::LostInsuranceSpot);
    Add(step::Pause{kTablePauseSeconds});
  }
}

bool Round::DealerBlackjack() {
  const int dealer = st_.DealerTotal();
  if (dealer != 21 && st_.DealtTotal != 21) {
    // The dealer peeked and has no natural: the round goes on.
    if (st_.InsurancePending) SettleInsurance(false);
    return false;
  }
  TurnHoleCard();
  Add(step::Beep{});
  Live live = live_;
  live.stand = live.draw = live.doubleDown = live.split = live.surrender = false;
  SetLive(live);
  Add(step::DirectShown{});

  if (dealer == 21) {
    // Only the original bet is lost to a natural: a second hand's bet comes back.
    st_.Results[1] = HandResult::Lost;
    st_.Results[2] = HandResult::Pushed;
    Text(Label::DealerMsg, Word::Blackjack, Show::Blinking);
    if (!DealerPeeks(rules_, st_.UpCard)) {
      // Without the peek the extra bets come back: only the round's stake is at risk.
      for (Chip c : {Chip::Bet2, Chip::Double1, Chip::Double2}) ChipTo(c, Spot::PlayerStack);
      if (st_.DealtTotal <= 20 || st_.Doubled[1]) {
        st_.Stake[1] = st_.BaseStake * kMoneyUnit;
        Total(Label::PlayerTotal, TotalOf::Original, st_.DealtTotal, Show::InPlace);
      }
    }
    if (st_.InsurancePending) SettleInsurance(true);
    if (st_.DealtTotal <= 20) {
      st_.TotalWon -= st_.Stake[1];
      ChipTo(Chip::Bet1, st_.InsuranceTaken ? Spot::PlayerStack : Spot::DealerRack);
    }
  }
  if (st_.DealtTotal == 21) {
    Text(Label::PlayerMsg, Word::Blackjack, Show::Blinking);
    if (dealer == 21) {
      st_.Results[1] = HandResult::Pushed;
      ChipTo(Chip::Bet1, Spot::PlayerStack);
      Text(Label::DealerMsg, Word::BlackjackPush, Show::InPlace);
    } else {
      if (st_.InsurancePending) SettleInsurance(false);
      st_.Results[1] = HandResult::Won;
      st_.TotalWon += NaturalPayout(st_.Stake[1], rules_.BlackjackPays);
      ChipTo(Chip::Bet1, Spot::PlayerStack);
      Add(step::PayingGlide{});
    }
  }
  Add(step::Won{st_.TotalWon});
  return true;
}

// ---- the player's actions ----

const RoundRecord& Round::Draw() {
  Begin();
  if (phase_ != Phase::Playing || !live_.draw) return record_;
  Grade(Play::Draw);
  DrawCard();
  return record_;
}

bool Round::DrawCard(bool handStarts) {
  ++st_.HitsTaken;
  Live live = live_;
  live.split = live.surrender = false;
  SetLive(live);

  const int d = st_.SplitActive && st_.OnHand2 ? 2 : 1;
  const int card = DealNext();
  Add(step::Card{.card = card,
                 .to = CardTo::PlayerHit,
                 .index = st_.CardsOnTable,
                 .hand = d,
                 .drawn = st_.HitsTaken});
  // Told once the card is there: the hand is marked as it gets its card.
  if (handStarts) Add(step::HandInPlay{d});

  const int rank = FaceRank(CardFace(card));
  if (rank == 1) ++st_.SoftAces;
  st_.HitCard = static_cast<int16_t>(rank);
  st_.PlayerTotal = static_cast<int16_t>(st_.PlayerTotal + st_.HitCard);
  CountCard(st_.HitCard);
  st_.Hands[static_cast<std::size_t>(d)].Add(card);
  Counts();
  ++st_.CardsOnTable;

  if (st_.HandTotal(d) > 21) {
    PlayerBusted();
    return true;
  }

  live = live_;
  live.doubleDown = MayDoubleAfterDraw(rules_, st_.SplitActive, st_.HitsTaken, st_.HandTotal(d));
  SetLive(live);

  const Label total =
      !st_.SplitActive ? Label::PlayerTotal : (st_.OnHand2 ? Label::SplitLeft : Label::SplitRight);
  Total(total, TotalOf::Player, st_.HandTotal(d), Show::Shown);
  Advise();
  return false;
}

void Round::SetHand2Inputs() {
  if (st_.FirstCardValue == 11) {
    st_.SoftAces = 1;
    st_.PlayerTotal = 1;
  } else {
    st_.SoftAces = 0;
    st_.PlayerTotal = st_.FirstCardValue;
  }
}

void Round::PlayerBusted() {
  Live live = live_;
  live.stand = live.draw = live.doubleDown = false;
  SetLive(live);

  if (st_.SplitActive && !st_.OnHand2) {
    Total(Label::SplitRight, TotalOf::Player, st_.HandTotal(1), Show::Shown, Word::Busted);
    st_.OnHand2 = true;
    st_.Hand1Busted = true;
    SetHand2Inputs();
    live = live_;
    live.stand = live.draw = live.doubleDown = live.split = true;
    SetLive(live);
    st_.HitsTaken = 0;
    DrawCard(true);  // hand 2's second card
    return;
  }
  if (st_.SplitActive) {
    Total(Label::SplitLeft, TotalOf::Player, st_.HandTotal(2), Show::Shown, Word::Busted);
    st_.Hand2Busted = true;
    Add(step::MovingChipsHidden{});
    if (!st_.Hand1Busted) {
      live = live_;
      live.stand = true;
      SetLive(live);
      StandHand();
    } else {
      DealerTurn();
    }
  } else {
    Total(Label::PlayerTotal, TotalOf::Player, st_.HandTotal(1), Show::InPlace);
    Text(Label::PlayerMsg, Word::Busted, Show::Blinking);
    Add(step::Beep{});
    st_.Hand1Busted = true;
    Add(step::MovingChipsHidden{});
    DealerTurn();
  }
  Add(step::DirectShown{});
}

const RoundRecord& Round::Stand() {
  Begin();
  if (phase_ != Phase::Playing || !live_.stand) return record_;
  Grade(Play::Stand);
  StandHand();
  return record_;
}

void Round::StandHand() {
  Live live = live_;
  live.stand = live.draw = live.doubleDown = live.split = live.surrender = false;
  SetLive(live);
  if (st_.SplitActive && !st_.OnHand2) {
    // Hand 1 is finished: hand 2 receives its second card at once.
    SetHand2Inputs();
    st_.OnHand2 = true;
    live = live_;
    live.doubleDown = rules_.DoubleAfterSplit == 'Y';
    live.split = live.draw = live.stand = true;
    SetLive(live);
    st_.HitsTaken = 0;
    DrawCard(true);
    return;
  }
  DealerTurn();
}

const RoundRecord& Round::DoubleDown() {
  Begin();
  if (phase_ != Phase::Playing || !live_.doubleDown) return record_;
  Grade(Play::Double);
  const int a = st_.SplitActive && st_.OnHand2 ? 2 : 1;
  ChipTo(a == 2 ? Chip::Double2 : Chip::Double1, a == 2 ? Spot::DoubleSpot2 : Spot::DoubleSpot1);
  st_.Stake[static_cast<std::size_t>(a)] *= 2;
  st_.Doubled[static_cast<std::size_t>(a)] = true;
  // A bust goes on from PlayerBusted alone.
  if (!DrawCard()) StandHand();
  return record_;
}

const RoundRecord& Round::Split() {
  Begin();
  if (phase_ != Phase::Playing || !live_.split || !live_.splitShown) return record_;
  Grade(Play::Split);
  st_.SplitActive = true;
  const int first = st_.Hands[1].Card(0);
  const int second = st_.Hands[1].Card(1);
  st_.Hands[1] = Hand{};
  st_.Hands[1].Add(first);
  st_.Hands[2] = Hand{};
  st_.Hands[2].Add(second);
  Text(Label::PlayerTotal, Word::SplitCards, Show::InPlace);
  ChipTo(Chip::Bet2, Spot::BetSpot2);
  Add(step::HandSplit{});
  Live live = live_;
  live.doubleDown = rules_.DoubleAfterSplit == 'Y';
  SetLive(live);
  st_.HitsTaken = 0;
  if (st_.FirstCardValue == 11) {
    st_.SoftAces = 1;
    st_.PlayerTotal = 1;
    if (rules_.SplitAcesRule == 1) {
      // One card to each ace, and the dealer's turn follows without a click.
      DrawCard(true);
      StandHand();
      StandHand();
      return record_;
    }
  } else {
    st_.PlayerTotal = st_.FirstCardValue;
  }
  DrawCard(true);  // hand 1's second card
  return record_;
}

const RoundRecord& Round::Surrender() {
  Begin();
  if (phase_ != Phase::Playing || !live_.surrender || !rules_.LateSurrender) return record_;
  Grade(Play::Surrender);
  summary_.surrendered = true;
  st_.Results[1] = HandResult::Surrendered;
  ChipTo(Chip::Half, Spot::SurrenderSpot);
  ChipTo(Chip::Bet1, Spot::PlayerStack);
  Text(Label::PlayerMsg, Word::Surrender, Show::Blinking);
  Live live = live_;
  live.stand = live.draw = live.doubleDown = live.split = live.surrender = false;
  SetLive(live);
  Add(step::MovingChipsHidden{});
  TurnHoleCard();
  if (st_.InsurancePending) SettleInsurance(st_.DealerTotal() == 21);
  st_.TotalWon -= st_.Stake[1] / 2;
  Add(step::Won{st_.TotalWon});
  Add(step::Pause{kTablePauseSeconds});
  Add(step::ChipHidden{Chip::Half});
  Add(step::ChipPlace{Chip::Half, Spot::HalfChipRest});
  EndOfRound();
  return record_;
}

// ---- the dealer and the settlement ----

void Round::DealerTurn() {
  Add(step::CardBackHidden{});
  // No hand of the player's is played any more.
  Add(step::HandInPlay{0});
  if (st_.DealerTotal() == 21) {
    DealerBlackjack();
  } else {
    DealerPlay();
  }
  EndOfRound();
}

void Round::DealerPlay() {
  TurnHoleCard();
  if (st_.InsurancePending) SettleInsurance(false);
  if (st_.Hand1Busted) {
    st_.Results[1] = HandResult::Lost;
    ChipTo(Chip::Bet1, Spot::DealerRack);
    st_.TotalWon -= st_.Stake[1];
  }
  if (st_.Hand2Busted) {
    st_.Results[2] = HandResult::Lost;
    ChipTo(Chip::Bet2, Spot::DealerRack);
    st_.TotalWon -= st_.Stake[2];
  }
  const bool allBusted = st_.SplitActive ? st_.Hand1Busted && st_.Hand2Busted : st_.Hand1Busted;
  if (!allBusted) {
    while (DealerMustDraw(rules_, st_.Dealer.Total(), st_.Dealer.SoftAces())) {
      const int card = DealNext();
      ++st_.DealerDraws;
      Add(step::Card{.card = card,
                     .to = CardTo::DealerHit,
                     .index = st_.CardsOnTable,
                     .drawn = st_.DealerDraws});
      ++st_.CardsOnTable;
      st_.Dealer.Add(card);
      CountCard(FaceRank(CardFace(card)));
      Counts();
      if (st_.Dealer.Busted()) {
        Text(Label::DealerMsg, Word::Busted, Show::Blinking);
        Add(step::Beep{});
      }
    }
    Total(Label::DealerTotal, TotalOf::Dealer, st_.DealerTotal(), Show::Shown);
    if (!st_.Hand1Busted) SettleHand(1);
    if (st_.SplitActive && !st_.Hand2Busted) SettleHand(2);
  }
  Add(step::Won{st_.TotalWon});
}

void Round::SettleHand(int hand) {
  const auto h = static_cast<std::size_t>(hand);
  const Chip bet = hand == 1 ? Chip::Bet1 : Chip::Bet2;
  const Chip dbl = hand == 1 ? Chip::Double1 : Chip::Double2;
  const Outcome outcome = Settle(st_.HandTotal(hand), st_.DealerTotal());
  // Every settled hand says how it ended: a lone hand in the player's message, as PUSH blinks
  // for the dealer; each hand of a split beside its own total, as BUSTED does.
  const Word word =
      outcome == Outcome::Win ? Word::Win : (outcome == Outcome::Lose ? Word::Lose : Word::Push);
  if (st_.SplitActive) {
    Total(hand == 1 ? Label::SplitRight : Label::SplitLeft, TotalOf::Player, st_.HandTotal(hand),
          Show::Shown, word);
  } else if (outcome != Outcome::Push) {
    Text(Label::PlayerMsg, word, Show::Blinking);
  }
  switch (outcome) {
    case Outcome::Win:
      st_.Results[h] = HandResult::Won;
      st_.TotalWon += st_.Stake[h];
      ChipTo(bet, Spot::PlayerStack);
      Add(step::PayingGlide{});
      if (st_.Doubled[h]) {
        ChipTo(dbl, Spot::PlayerStack);
        Add(step::PayingGlide{});
      }
      break;
    case Outcome::Lose:
      st_.Results[h] = HandResult::Lost;
      st_.TotalWon -= st_.Stake[h];
      ChipTo(bet, Spot::DealerRack);
      if (st_.Doubled[h]) ChipTo(dbl, Spot::DealerRack);
      break;
    case Outcome::Push:
      st_.Results[h] = HandResult::Pushed;
      Text(Label::DealerMsg, Word::Push, Show::Blinking);
      Add(step::Beep{});
      ChipTo(bet, Spot::PlayerStack);
      if (st_.Doubled[h]) ChipTo(dbl, Spot::PlayerStack);
      break;
  }
}

void Round::EndOfRound() {
  Add(step::DirectShown{});
  Add(step::MovingChipsHidden{});
  Live live = live_;
  live.stand = live.draw = live.doubleDown = live.split = live.surrender = false;
  SetLive(live);
  lastResult_ = st_.TotalWon - st_.WonAtStart;
  FillSummary();
  Add(step::RoundEnded{lastResult_});
  // The chips and Shuffle wake only after the reshuffle check, so no round can start while the
  // shoe is being shuffled.
  CheckShoe();
  live = live_;
  live.chips = live.shuffle = true;
  SetLive(live);
  phase_ = Phase::Betting;
}

// The results were recorded as the round settled each hand.
void Round::FillSummary() {
  auto ranks = [](const Hand& h) {
    std::vector<int> out;
    for (int i = 0; i < h.Count(); ++i) out.push_back(FaceRank(CardFace(h.Card(i))));
    return out;
  };
  summary_.won = lastResult_;
  summary_.dealerCards = ranks(st_.Dealer);  // the hole card was dealt first
  summary_.hands.clear();
  summary_.results.clear();
  summary_.split = st_.SplitActive;
  summary_.blackjack = !st_.SplitActive && st_.DealtTotal == 21;
  summary_.insuranceTaken = st_.InsuranceTaken;
  summary_.doubles = (st_.Doubled[1] ? 1 : 0) + (st_.Doubled[2] ? 1 : 0);
  const int hands = st_.SplitActive ? 2 : 1;
  for (int h = 1; h <= hands; ++h) {
    summary_.hands.push_back(ranks(st_.Hands[static_cast<std::size_t>(h)]));
    summary_.results.push_back(st_.Results[static_cast<std::size_t>(h)]);
  }
}

void Round::CheckShoe() {
  if (!shoe_.DueForShuffle()) return;
  Add(step::ShuffleAnnounced{});
  Add(step::SpreadShown{});
  Add(step::Pause{kTablePauseSeconds});
  Add(step::SpreadGathered{});
  NewShoe(rules_.NumDecks);
}

}  // namespace bj
