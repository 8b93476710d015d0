#pragma once
// How the game shows numbers: decimal, padded on the left with "0" to a minimum width (2 for key
// counts and oxygen seconds, 7 for the score, 9 for shop totals).

#include <string>

namespace orv {

/// `value` with at least `width` digits; a negative value gets its minus sign in front ("-05").
std::string PaddedNumber(int value, int width);

}  // namespace orv
