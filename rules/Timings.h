#pragma once
// Every duration of play in one place, so the pace of the game is read and changed here.
#include <cstdint>

namespace bj {

// Glides: one position per display frame, so the step count alone sets a glide's length.
// Twenty frames make about a third of a second: the eye follows the card without waiting.
constexpr int16_t kDefaultAnimSteps = 20;
// The Animation menu's Faster and Slower change the step count by this much: a step the
// player notices at once.
constexpr int16_t kAnimStepsChange = 10;
// The menu names the speeds 1 (the slowest) to kAnimSpeeds (one step a glide), one
// kAnimStepsChange of steps apart; the slowest takes in every longer glide.
constexpr int kAnimSpeeds = 20;
// The longest glide the menu reaches: Slower from the last count above the slowest speed.
// Slower stops here, and a stored count beyond it is none this program wrote.
constexpr int16_t kSlowestAnimSteps = 1 + (kAnimSpeeds - 1) * kAnimStepsChange;
// About one display frame at 60 Hz: the shortest time a glide's position can be seen.
constexpr int kFrameIntervalMs = 16;

// Blinking, one tick showing or hiding: the pointers at Shuffle, at the chips and at the
// insurance question draw the eye at a brisk 500 ms ...
constexpr int kShufflePointerBlinkMs = 500;
constexpr int kBetPointerBlinkMs = 500;
constexpr int kInsurancePointerBlinkMs = 500;
// ... while the result messages blink a little slower, to stay readable.
constexpr int kPlayerMessageBlinkMs = 600;
constexpr int kDealerMessageBlinkMs = 600;

// The table's pauses, in whole seconds of the rounded clock: long enough to see what just
// happened (a settled insurance, a surrender, the spread of faces) before play goes on.
constexpr int kTablePauseSeconds = 1;
// The insurance question is answered "No" after this many whole seconds without an answer.
constexpr int kInsuranceAnswerSeconds = 7;

}  // namespace bj
