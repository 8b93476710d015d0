#include "state/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace orv {

namespace {

// Exponents from which the text switches to `d.dddE+XX`: a whole number of up to seven digits stays
// plain ("1234567"), as does one that needs all its digits anyway ("12345678"); anything below
// 0.0001 is written with an exponent.
constexpr int kLargeExponent = 7;
constexpr int kSmallExponent = -5;

std::string_view withoutPlusSign(std::string_view text, bool& malformed) {
  if (text.empty() || text.front() != '+') return text;
  text.remove_prefix(1);
  malformed = text.empty() || text.front() == '+' || text.front() == '-';
  return text;
}

// The power of ten of the first significant digit of a decimal number ("0.05" is -2, "7e3" is 3),
// saturating far beyond any floating type; -1 for zero. Only for text that is such a number.
long long decimalMagnitude(std::string_view number) {
  constexpr long long kFar = 100'000'000'000'000'000LL;  // times 10, plus a digit, still a long long
  std::size_t i = number.front() == '-' ? 1 : 0;
  long long wholeDigits = 0;
  long long firstSignificant = 0;  // the magnitude of the first digit that is not 0
  bool significant = false;
  for (; i < number.size() && number[i] >= '0' && number[i] <= '9'; ++i, ++wholeDigits) {
    if (!significant && number[i] != '0') {
      significant = true;
      firstSignificant = -wholeDigits;  // made relative to the point below
    }
  }
  if (significant) firstSignificant += wholeDigits - 1;
  if (i < number.size() && number[i] == '.') {
    for (long long place = -1; ++i < number.size() && number[i] >= '0' && number[i] <= '9'; --place) {
      if (!significant && number[i] != '0') {
        significant = true;
        firstSignificant = place;
      }
    }
  }
  if (!significant) return -1;
  long long exponent = 0;
  if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
    ++i;
    const bool negative = i < number.size() && number[i] == '-';
    if (i < number.size() && (number[i] == '-' || number[i] == '+')) ++i;
    for (; i < number.size() && number[i] >= '0' && number[i] <= '9'; ++i)
      if (exponent < kFar) exponent = exponent * 10 + (number[i] - '0');
    if (negative) exponent = -exponent;
  }
  return firstSignificant + exponent;
}

}  // namespace

std::string formatFloat(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  if (value == 0.0f) return std::signbit(value) ? "-0" : "0";

  // The standard library gives the shortest round-trip digits; only their layout is ours.
  char buffer[32];
  const std::to_chars_result scientific =
      std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
  const std::string_view text(buffer, static_cast<std::size_t>(scientific.ptr - buffer));
  const std::size_t e = text.find('e');
  std::string digits(1, text[0]);
  if (e > 1) digits.append(text.substr(2, e - 2));
  int exponent = 0;
  std::from_chars(text.data() + e + 2, text.data() + text.size(), exponent);
  if (text[e + 1] == '-') exponent = -exponent;

  const int count = static_cast<int>(digits.size());
  std::string out = value < 0 ? "-" : "";
  if ((exponent >= kLargeExponent && exponent >= count) || exponent <= kSmallExponent) {
    out += digits[0];
    if (count > 1) out.append(".").append(digits, 1);
    const int magnitude = std::abs(exponent);
    out.append(exponent < 0 ? "E-" : "E+")
        .append(magnitude < 10 ? "0" : "")
        .append(std::to_string(magnitude));
  } else if (exponent >= count - 1) {
    out.append(digits).append(static_cast<std::size_t>(exponent - (count - 1)), '0');
  } else if (exponent >= 0) {
    const auto whole = static_cast<std::size_t>(exponent + 1);
    out.append(digits, 0, whole).append(".").append(digits, whole);
  } else {
    out.append("0.").append(static_cast<std::size_t>(-exponent - 1), '0').append(digits);
  }
  return out;
}

ParsedNumber<float> parseFloat(std::string_view text) {
  using Problem = ParsedNumber<float>::Problem;
  bool malformed = false;
  const std::string_view body = withoutPlusSign(text, malformed);
  if (malformed || body.empty()) return {0.0f, Problem::NotANumber};

  const char* const end = body.data() + body.size();
  float value = 0.0f;
  const std::from_chars_result parsed = std::from_chars(body.data(), end, value, std::chars_format::general);
  if (parsed.ptr != end) return {0.0f, Problem::NotANumber};
  if (parsed.ec == std::errc{}) return {value, Problem::None};
  if (parsed.ec != std::errc::result_out_of_range) return {0.0f, Problem::NotANumber};

  // Out of range either way: an underflow reads as zero, an overflow is refused. The digits and the
  // exponent tell which, however far beyond any floating type the number lies.
  if (decimalMagnitude(body) < 0) return {body.front() == '-' ? -0.0f : 0.0f, Problem::None};
  return {0.0f, Problem::OutOfRange};
}

ParsedNumber<std::int32_t> parseInt32(std::string_view text) {
  using Problem = ParsedNumber<std::int32_t>::Problem;
  bool malformed = false;
  const std::string_view body = withoutPlusSign(text, malformed);
  if (malformed || body.empty()) return {0, Problem::NotANumber};

  const char* const end = body.data() + body.size();
  std::int32_t value = 0;
  const std::from_chars_result parsed = std::from_chars(body.data(), end, value);
  if (parsed.ptr != end) return {0, Problem::NotANumber};
  if (parsed.ec == std::errc::result_out_of_range) return {0, Problem::OutOfRange};
  if (parsed.ec != std::errc{}) return {0, Problem::NotANumber};
  return {value, Problem::None};
}

}  // namespace orv
