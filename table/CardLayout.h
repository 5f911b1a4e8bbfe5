#pragma once
// Where the cards drawn to a hand go. The designed fans (up and outwards for the player's hands,
// down and left for the dealer) hold every ordinary round; a rare long round continues in
// tighter rows that keep every card on the table with part of it showing.
#include "table/TablePlaces.h"

namespace bj {

// The longest round that can be dealt: with eight decks, split aces of which one hand busts
// after 21 cards and the other stands on 14 small cards, while the dealer draws 9 small cards
// (2,2,2,2,2,2,A,A,A,A and a bust card). No round can hold more cards.
constexpr int kCardPlaces = 47;
// A hand holds at most 21 cards with a total of 21, so at most 21 cards are drawn to it.
constexpr int kMaxPlayerDraws = 21;
// The dealer draws at most 11 cards (seven aces, a five, four aces and a bust card).
constexpr int kMaxDealerDraws = 11;
// The designed table had room for this many cards in a round; beyond it the dealer's cards
// leave the designed fan sooner, so that they do not bury the player's long hand.
constexpr int kDesignedPlaces = 16;

// The place of the k-th card drawn to hand 1 or 2 (k from 1).
TwipPoint PlayerCardPlace(int hand, int k);
// The place of the k-th card the dealer draws (k from 1); cardIndex is the card's number in the
// round (0 for the player's first card).
TwipPoint DealerCardPlace(int k, int cardIndex);

}  // namespace bj
