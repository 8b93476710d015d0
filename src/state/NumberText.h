#pragma once
// Numbers as save files spell them. Floats are written with the shortest digits that read back to
// the same 32-bit value, in plain decimal for everyday magnitudes and as `d.dddE+XX` for very large
// and very small ones; reading is tolerant of what older saves and hand edits hold.

#include <cstdint>
#include <string>
#include <string_view>

namespace orv {

/// A number read from text, or why it could not be.
template <class T>
struct ParsedNumber {
  enum class Problem { None, NotANumber, OutOfRange };

  T value{};
  Problem problem = Problem::None;

  explicit operator bool() const { return problem == Problem::None; }
};

/// The save-file text of `value`: "1", "-4.4", "1234567", "1E+07", "1E-05", "3.4028235E+38", "-0",
/// "NaN", "INF", "-INF". Reading the text back gives the same 32-bit value (any NaN gives NaN).
std::string formatFloat(float value);

/// The float that `text` spells, rounded to the nearest 32-bit value. Accepts what `formatFloat`
/// writes and what older saves hold: a leading "+" or "-", a fraction, an exponent, "INF", "-INF",
/// "NaN" (in any case, also "Infinity"). A value too small for a float reads as zero of its sign;
/// one too large is out of range. Surrounding white space is not accepted: callers trim it first.
ParsedNumber<float> parseFloat(std::string_view text);

/// The signed 32-bit integer that `text` spells in decimal, with an optional leading "+" or "-".
/// Surrounding white space is not accepted: callers trim it first.
ParsedNumber<std::int32_t> parseInt32(std::string_view text);

}  // namespace orv
