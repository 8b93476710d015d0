#include "state/NumberText.h"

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

  // Out of range either way; a wider type tells an underflow (read as zero) from an overflow.
  long double wide = 0.0L;
  const std::from_chars_result widened = std::from_chars(body.data(), end, wide, std::chars_format::general);
  if (widened.ec == std::errc{} && std::fabs(wide) < 1.0L) {
    return {std::signbit(wide) ? -0.0f : 0.0f, Problem::None};
  }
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
