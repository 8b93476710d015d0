#include "state/PaddedNumber.h"

#include <cstdlib>

namespace orv {

std::string PaddedNumber(int value, int width) {
  // The width counts digits; a minus sign comes in front of them ("-05").
  std::string digits = std::to_string(std::abs(static_cast<long long>(value)));
  if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
  return value < 0 ? "-" + digits : digits;
}

}  // namespace orv
