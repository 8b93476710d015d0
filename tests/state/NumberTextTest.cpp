// Numbers in save files: floats written with the shortest digits that read back to the same 32-bit
// value and the exponent layout of the format, and tolerant reading of floats and integers.

#include "state/NumberText.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <limits>
#include <random>

namespace orv {
namespace {

// A row is used in both directions: formatFloat(value) must give exactly this text, and
// parseFloat(text) must give back exactly this value. A spelling that merely parses to the value
// does not belong here but in the ReadFloatCase table.
struct FloatCase {
  float value;
  const char* text;
};

// GoogleTest finds this overload through argument-dependent lookup and prints the row with it when
// a test fails; without it the message would show the raw bytes of the struct.
void PrintTo(const FloatCase& c, std::ostream* os) { *os << c.text; }

class FloatFormat : public ::testing::TestWithParam<FloatCase> {};

TEST_P(FloatFormat, WritesTheShortestTextInTheFormatsLayout) {
  EXPECT_EQ(formatFloat(GetParam().value), GetParam().text);
}

// Together with the test above this closes the circle for each row without calling formatFloat
// here, so a failure points at the reader alone.
TEST_P(FloatFormat, ReadsTheTextBackToTheSameBits) {
  const ParsedNumber<float> parsed = parseFloat(GetParam().text);
  ASSERT_TRUE(parsed) << GetParam().text;
  // A NaN is unequal to everything, itself included, and many bit patterns are NaN, so only its
  // being NaN can be checked.
  if (std::isnan(GetParam().value)) {
    EXPECT_TRUE(std::isnan(parsed.value));
  } else {
    // Comparing the bits tells -0 from 0, which == would treat as equal; the row "-0" depends on
    // that.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(parsed.value), std::bit_cast<std::uint32_t>(GetParam().value));
  }
}

// The choice of layout depends on the shortest digits as well as on the size. 12345678 has eight
// digits that reach the units, so it stays plain, while 1e7 has the single digit 1 and would need
// seven zeros of padding, so it gets an exponent. 123456792 is shortened to 1.2345679E+08 because
// those eight digits already single out this float. The smallest denormal is about 1.4E-45, but no
// other float is nearer to 1E-45, so one digit is enough.
INSTANTIATE_TEST_SUITE_P(
    Table, FloatFormat,
    ::testing::Values(
        // Whole values have no fraction.
        FloatCase{1.0f, "1"}, FloatCase{-8.0f, "-8"}, FloatCase{0.0f, "0"}, FloatCase{100.0f, "100"},
        FloatCase{-4.4f, "-4.4"}, FloatCase{3.25f, "3.25"}, FloatCase{0.1f, "0.1"},
        // Negative zero keeps its sign.
        FloatCase{-0.0f, "-0"}, FloatCase{std::numeric_limits<float>::quiet_NaN(), "NaN"},
        FloatCase{std::numeric_limits<float>::infinity(), "INF"},
        FloatCase{-std::numeric_limits<float>::infinity(), "-INF"},
        // Large values: an exponent from 1E+07 on, unless the digits run that far anyway.
        FloatCase{1234567.0f, "1234567"}, FloatCase{1e6f, "1000000"}, FloatCase{1e7f, "1E+07"},
        FloatCase{-1e7f, "-1E+07"}, FloatCase{12345678.0f, "12345678"}, FloatCase{16777216.0f, "16777216"},
        FloatCase{1e8f, "1E+08"}, FloatCase{123456792.0f, "1.2345679E+08"},
        FloatCase{FLT_MAX, "3.4028235E+38"}, FloatCase{-FLT_MAX, "-3.4028235E+38"},
        // Small values: plain down to 0.0001, an exponent from 1E-05 down.
        FloatCase{0.0001f, "0.0001"}, FloatCase{0.00012345f, "0.00012345"}, FloatCase{1e-5f, "1E-05"},
        FloatCase{1.5e-5f, "1.5E-05"}, FloatCase{1e-7f, "1E-07"}, FloatCase{-2.5e-10f, "-2.5E-10"},
        FloatCase{FLT_MIN, "1.1754944E-38"},
        // Denormals: the smallest has a single digit.
        FloatCase{std::numeric_limits<float>::denorm_min(), "1E-45"},
        FloatCase{std::bit_cast<float>(0x007FFFFFu), "1.1754942E-38"},
        FloatCase{std::bit_cast<float>(0x00000003u), "4E-45"}));

// Nine significant digits are the most a float needs; the text must never carry more.
TEST(FloatFormat, EveryRandomFloatReadsBackAndUsesAtMostNineDigits) {
  // The fixed seed gives the same values on each run, so a failure can be repeated.
  std::mt19937 random(20240611);
  for (int i = 0; i < 200000; ++i) {
    // The 32 random bits are taken as the float itself, which spreads the draws evenly over the
    // bit patterns; denormals and huge values turn up far more often than with a range of values.
    const float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
    // The bits of a NaN cannot be expected back from a text, so the exact comparison below would
    // not hold for it.
    if (std::isnan(value)) continue;
    const std::string text = formatFloat(value);
    const ParsedNumber<float> parsed = parseFloat(text);
    ASSERT_TRUE(parsed) << text;
    ASSERT_EQ(std::bit_cast<std::uint32_t>(parsed.value), std::bit_cast<std::uint32_t>(value)) << text;
    // Without an exponent find returns npos, and substr then takes the whole text. The exponent's
    // own digits must not count towards the nine.
    const std::string mantissa = text.substr(0, text.find('E'));
    int digits = 0;
    bool leading = true;
    for (const char c : mantissa) {
      if (c < '0' || c > '9') continue;
      // Zeros ahead of the first other digit only place the decimal point: 0.00012345 counts five
      // digits. Later zeros do count, so 1000000 counts seven.
      if (c != '0') leading = false;
      if (!leading) ++digits;
    }
    ASSERT_LE(digits, 9) << text;
    // Finds a character the format does not use in a finite number, such as a lower-case e or a
    // decimal comma.
    ASSERT_EQ(text.find_first_not_of("-0123456789.E+"), std::string::npos) << text;
  }
}

// These texts only go in the reading direction, since the writer would spell many of them
// differently: 1e3 reads as 1000, which has no exponent when written.
struct ReadFloatCase {
  const char* text;
  float value;
};

void PrintTo(const ReadFloatCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class FloatRead : public ::testing::TestWithParam<ReadFloatCase> {};

TEST_P(FloatRead, AcceptsWhatOlderSavesAndHandEditsHold) {
  const ParsedNumber<float> parsed = parseFloat(GetParam().text);
  ASSERT_TRUE(parsed) << GetParam().text;
  if (std::isnan(GetParam().value)) {
    EXPECT_TRUE(std::isnan(parsed.value));
  } else {
    // The reader must land on the nearest float and not merely close to it: -4.4000001 has to give
    // the very bits of -4.4f, and -1e-50 has to keep its sign as negative zero.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(parsed.value), std::bit_cast<std::uint32_t>(GetParam().value))
        << GetParam().text;
  }
}

// The seven digits of 3.402823E+38 name a float about two steps below FLT_MAX, so that row must
// not be rounded up to it. The last row lies just under the halfway point above FLT_MAX, near
// 3.40282356779E+38, and so still rounds down to it.
INSTANTIATE_TEST_SUITE_P(
    Table, FloatRead,
    ::testing::Values(
        // Older saves spell floats with 7 or 9 digits.
        ReadFloatCase{"-4.4000001", -4.4f}, ReadFloatCase{"3.40282347E+38", FLT_MAX},
        ReadFloatCase{"3.402823E+38", 3.402823e38f}, ReadFloatCase{"1.17549435E-38", FLT_MIN},
        ReadFloatCase{"+1.5", 1.5f}, ReadFloatCase{"1e3", 1000.0f}, ReadFloatCase{"1E+3", 1000.0f},
        ReadFloatCase{"2.5e-3", 0.0025f}, ReadFloatCase{".5", 0.5f}, ReadFloatCase{"5.", 5.0f},
        ReadFloatCase{"00012", 12.0f}, ReadFloatCase{"-0", -0.0f}, ReadFloatCase{"+INF", INFINITY},
        ReadFloatCase{"-INF", -INFINITY}, ReadFloatCase{"Infinity", INFINITY}, ReadFloatCase{"inf", INFINITY},
        ReadFloatCase{"NaN", NAN}, ReadFloatCase{"nan", NAN},
        // Too small for a float: zero of its sign.
        ReadFloatCase{"1e-50", 0.0f}, ReadFloatCase{"-1e-50", -0.0f},
        // Just below the overflow threshold: the largest float.
        ReadFloatCase{"3.4028235677e38", FLT_MAX}));

// Shared by the float and the integer tests, which turn the flag into the Problem value of their
// own ParsedNumber type.
struct BadNumberCase {
  const char* text;
  bool outOfRange;  // else: not a number at all
};

void PrintTo(const BadNumberCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class FloatReject : public ::testing::TestWithParam<BadNumberCase> {};

TEST_P(FloatReject, SaysWhyTheTextIsNoFloat) {
  const ParsedNumber<float> parsed = parseFloat(GetParam().text);
  EXPECT_FALSE(parsed) << GetParam().text;
  EXPECT_EQ(parsed.problem, GetParam().outOfRange ? ParsedNumber<float>::Problem::OutOfRange
                                                  : ParsedNumber<float>::Problem::NotANumber)
      << GetParam().text;
}

// The whole text must be a number: 1.5f and infinit begin well and are still refused, and white
// space on either side is not skipped, so a caller has to remove it first. 3.40282357e38 is beyond
// the halfway point above FLT_MAX and is therefore out of range.
INSTANTIATE_TEST_SUITE_P(Table, FloatReject,
                         ::testing::Values(BadNumberCase{"", false}, BadNumberCase{"abc", false},
                                           BadNumberCase{"1,5", false}, BadNumberCase{"1.5f", false},
                                           BadNumberCase{" 1", false}, BadNumberCase{"1 ", false},
                                           BadNumberCase{"+", false}, BadNumberCase{"++1", false},
                                           BadNumberCase{"+-1", false}, BadNumberCase{"0x10", false},
                                           BadNumberCase{"1e", false}, BadNumberCase{"infinit", false},
                                           BadNumberCase{"1e39", true}, BadNumberCase{"-1e39", true},
                                           BadNumberCase{"3.40282357e38", true}));

struct IntCase {
  const char* text;
  std::int32_t value;
};

void PrintTo(const IntCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class IntRead : public ::testing::TestWithParam<IntCase> {};

TEST_P(IntRead, AcceptsDecimalWithASign) {
  const ParsedNumber<std::int32_t> parsed = parseInt32(GetParam().text);
  ASSERT_TRUE(parsed) << GetParam().text;
  EXPECT_EQ(parsed.value, GetParam().value);
}

// Both ends of the 32-bit range are read. An integer has no negative zero, so "-0" is plain 0.
INSTANTIATE_TEST_SUITE_P(Table, IntRead,
                         ::testing::Values(IntCase{"0", 0}, IntCase{"12345", 12345}, IntCase{"-1000", -1000},
                                           IntCase{"+7", 7}, IntCase{"007", 7}, IntCase{"-0", 0},
                                           IntCase{"2147483647", 2147483647},
                                           IntCase{"-2147483648", std::numeric_limits<std::int32_t>::min()}));

class IntReject : public ::testing::TestWithParam<BadNumberCase> {};

TEST_P(IntReject, SaysWhyTheTextIsNoInteger) {
  const ParsedNumber<std::int32_t> parsed = parseInt32(GetParam().text);
  EXPECT_FALSE(parsed) << GetParam().text;
  EXPECT_EQ(parsed.problem, GetParam().outOfRange ? ParsedNumber<std::int32_t>::Problem::OutOfRange
                                                  : ParsedNumber<std::int32_t>::Problem::NotANumber)
      << GetParam().text;
}

// 1.0 and 1e3 have whole values but are not written as integers, so they count as no number. The
// twenty nines exceed even 64 bits and must be reported as out of range instead of wrapping round.
INSTANTIATE_TEST_SUITE_P(Table, IntReject,
                         ::testing::Values(BadNumberCase{"", false}, BadNumberCase{"-", false},
                                           BadNumberCase{"+", false}, BadNumberCase{"+-3", false},
                                           BadNumberCase{"1.0", false}, BadNumberCase{"1e3", false},
                                           BadNumberCase{"12a", false}, BadNumberCase{"0x1F", false},
                                           BadNumberCase{" 5", false}, BadNumberCase{"2147483648", true},
                                           BadNumberCase{"-2147483649", true},
                                           BadNumberCase{"99999999999999999999", true}));

}  // namespace
}  // namespace orv
