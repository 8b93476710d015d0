// Input scripts: the format read back, what holds from frame to frame, and bad lines named.

#include <gtest/gtest.h>

#include <sstream>

#include "app/InputScript.h"

namespace orv {
namespace {

// Hands scripts held in strings to the parser and checks the frames that come out, or the message
// that comes back instead. A good script is asked for its frames by number: keys, clicks and
// touches belong to a single frame, while the tilt and the mouse button carry on from the last
// line that set them. One test writes a parsed script out and parses that text again, so the
// reader and the writer have to agree on the format. The name walk.txt passed here is what the
// expected messages begin with.
std::optional<InputScript> parse(const std::string& text, std::string& error) {
  std::istringstream in(text);
  return InputScript::parse(in, "walk.txt", error);
}

TEST(InputScript, ReadsEveryKindOfLine) {
  std::string error;
  // The header has a comment before it and a blank line after it, and the line ends are mixed,
  // CRLF and LF; none of this may disturb the frames. The space after Room Map Button is there to
  // be dropped, while the spaces inside the name stay.
  const auto s = parse(
      "# a comment before the header\r\n"
      "orvane-input 1\r\n"
      "\n"
      "@0 press Right\n"
      "@2 tilt 0.25 0 -1\n"
      "@2 touch 3 1500.5 300 moved 4 -2\n"
      "@3 release Right\n"
      "@3 click Room Map Button \n"
      "@4 mouse down\n"
      "@4 touch 0 10 20 stationary\n"
      "@9 end\n",
      error);
  // A failed parse has to stop the test here, as the lines below dereference the optional.
  ASSERT_TRUE(s) << error;
  // Frames count from 0 and the end frame is one of them, so "@9 end" gives 10 frames.
  ASSERT_EQ(s->length(), 10);
  EXPECT_EQ(s->frame(0).pressed, std::vector<Key>{Key::Right});
  EXPECT_TRUE(s->frame(1).pressed.empty());
  EXPECT_FLOAT_EQ(s->frame(1).acceleration.x, 0.0f);
  EXPECT_FLOAT_EQ(s->frame(5).acceleration.x, 0.25f);  // tilt holds until changed
  ASSERT_EQ(s->frame(2).touches.size(), 1u);
  EXPECT_EQ(s->frame(2).touches[0].fingerId, 3);
  EXPECT_EQ(s->frame(2).touches[0].position, (Vec2{1500.5f, 300}));
  EXPECT_EQ(s->frame(2).touches[0].deltaPosition, (Vec2{4, -2}));
  EXPECT_EQ(s->frame(2).touches[0].phase, TouchPhase::Moved);
  EXPECT_TRUE(s->frame(3).touches.empty());  // a touch lasts one frame
  EXPECT_EQ(s->frame(3).clicks, std::vector<std::string>{"Room Map Button"});
  EXPECT_FALSE(s->frame(3).mouseButton);
  EXPECT_TRUE(s->frame(9).mouseButton);
  // The stationary touch was written without a movement, which reads as zero.
  EXPECT_EQ(s->frame(4).touches[0].deltaPosition, (Vec2{0, 0}));
  EXPECT_TRUE(s->frame(50).mouseButton);  // past the end: no input, but tilt and mouse stay
  EXPECT_FLOAT_EQ(s->frame(50).acceleration.x, 0.25f);
  EXPECT_TRUE(s->frame(50).pressed.empty());
}

TEST(InputScript, WritesWhatItReads) {
  std::string error;
  // The fractions, such as 0.125, are exact in binary, so the frames can be compared with plain
  // equality. The end at frame 8 lies after the last event at frame 6, so the written text must
  // carry the length, 9, as well as the events.
  const auto s = parse(
      "orvane-input 1\n@0 press Left\n@1 tilt 0.125 -0.5 0\n@1 touch 1 2 3 ended 0.5 0\n@4 mouse down\n"
      "@4 click MapButton\n@5 release Left\n@6 mouse up\n@8 end\n",
      error);
  ASSERT_TRUE(s) << error;
  std::ostringstream out;
  s->write(out);
  std::istringstream again(out.str());
  const auto back = InputScript::parse(again, "again", error);
  ASSERT_TRUE(back) << error << "\n" << out.str();
  ASSERT_EQ(back->length(), s->length());
  // Frames are compared and not text, so the writer is free to order the lines of one frame
  // differently.
  for (std::int64_t n = 0; n < s->length(); ++n) {
    const InputFrame a = s->frame(n);
    const InputFrame b = back->frame(n);
    EXPECT_EQ(a.pressed, b.pressed) << n;
    EXPECT_EQ(a.released, b.released) << n;
    EXPECT_EQ(a.clicks, b.clicks) << n;
    EXPECT_EQ(a.mouseButton, b.mouseButton) << n;
    EXPECT_EQ(a.acceleration, b.acceleration) << n;
    // A differing count must stop the test, or b.touches would be indexed past its end below.
    ASSERT_EQ(a.touches.size(), b.touches.size()) << n;
    for (std::size_t i = 0; i < a.touches.size(); ++i) {
      EXPECT_EQ(a.touches[i].position, b.touches[i].position);
      EXPECT_EQ(a.touches[i].deltaPosition, b.touches[i].deltaPosition);
      EXPECT_EQ(a.touches[i].phase, b.touches[i].phase);
    }
  }
}

TEST(InputScript, BadLinesAreNamedWithTheirLine) {
  const std::pair<std::string, const char*> cases[] = {
      {"", "walk.txt:1: not an input script"},
      {"orvane-input 2\n", "walk.txt:1: expected the first line"},
      {"orvane-input 1\npress Right\n", "walk.txt:2: a line starts with @FRAME"},
      {"orvane-input 1\n@-1 press Right\n", "walk.txt:2: a line starts with @FRAME"},
      {"orvane-input 1\n@x press Right\n", "walk.txt:2: a line starts with @FRAME"},
      {"orvane-input 1\n@99999999999 end\n", "walk.txt:2: a line starts with @FRAME"},
      {"orvane-input 1\n@0 press Jump\n", "walk.txt:2: unknown key \"Jump\""},
      {"orvane-input 1\n@5 end\n@4 press Up\n", "walk.txt:3: frame 4 comes after frame 5"},
      {"orvane-input 1\n@0 touch 0 10\n", "walk.txt:2: touch needs the position"},
      {"orvane-input 1\n@0 touch 0 10 10 resting\n", "walk.txt:2: unknown touch phase \"resting\""},
      {"orvane-input 1\n@0 touch 0 10 10 moved 1\n", "walk.txt:2: the touch's movement"},
      {"orvane-input 1\n@0 tilt 0.1 nan? 0\n", "walk.txt:2: tilt needs x y z"},
      // A NaN or an infinity would run through the physics into the prince's position.
      {"orvane-input 1\n@0 tilt nan 0 0\n", "walk.txt:2: tilt needs x y z"},
      {"orvane-input 1\n@0 tilt 0 -inf 0\n", "walk.txt:2: tilt needs x y z"},
      {"orvane-input 1\n@0 touch 0 inf 10 began\n", "walk.txt:2: touch needs the position"},
      {"orvane-input 1\n@0 touch 0 1 1 moved nan 0\n", "walk.txt:2: the touch's movement"},
      // A carriage return inside a button name would be lost when the script is written back.
      {"orvane-input 1\n@0 click Map\rButton\n", "walk.txt:2: the line holds the control character 0x0D"},
      {std::string("orvane-input 1\n@0 click A") + '\0' + "B\n", "walk.txt:2: the line holds the control character 0x00"},
      {"orvane-input 1\n@62208001 end\n", "walk.txt:2: a line starts with @FRAME, a frame number from 0 to 62208000"},
      {"orvane-input 1\n@0 mouse sideways\n", "walk.txt:2: mouse is followed by down or up"},
      {"orvane-input 1\n@0 click\n", "walk.txt:2: click needs a button name"},
      {"orvane-input 1\n@0 jump\n", "walk.txt:2: unknown command \"jump\""},
      {"orvane-input 1\n@0 press Up now\n", "walk.txt:2: unexpected \"now\""},
  };
  for (const auto& [text, message] : cases) {
    std::string error;
    EXPECT_FALSE(parse(text, error)) << text;
    // rfind from position 0 can match only at the very start, so 0 means that the error begins
    // with the message.
    EXPECT_EQ(error.rfind(message, 0), 0u) << "got: " << error;
  }
}

// A script is kept by its events: before, a 29-byte script naming a late frame took gigabytes.
TEST(InputScript, ALateFrameTakesNoMoreThanItsOwnEvents) {
  std::string error;
  const auto s = parse("orvane-input 1\n@62208000 press Right\n", error);
  ASSERT_TRUE(s) << error;
  // This is the highest frame number the parser takes, and frame 0 counts too, so the length is
  // one more. The script has no end line: its last event sets the length, and write adds the end
  // line itself.
  EXPECT_EQ(s->length(), 62208001);
  EXPECT_EQ(s->frame(62208000).pressed, std::vector<Key>{Key::Right});
  EXPECT_TRUE(s->frame(31104000).pressed.empty());
  std::ostringstream out;
  s->write(out);
  EXPECT_EQ(out.str(), "orvane-input 1\n@62208000 press Right\n@62208000 end\n");
}

// A long bad word is cut short in the message.
TEST(InputScript, ALongBadFrameNumberIsQuotedShort) {
  std::string error;
  EXPECT_FALSE(parse("orvane-input 1\n@" + std::string(300, '9') + " end\n", error));
  // The 300 digits alone would exceed this limit, so the message cannot hold the whole number.
  EXPECT_LT(error.size(), 160u) << error;
}

TEST(InputScript, AMissingFileIsNamed) {
  std::string error;
  EXPECT_FALSE(InputScript::load("/nonexistent/walk.txt", error));
  // No line number follows the path, as no line was read.
  EXPECT_EQ(error, "/nonexistent/walk.txt: cannot be opened");
}

}  // namespace
}  // namespace orv
