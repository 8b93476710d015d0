// A gamepad as the desktop's input hands it to the game: playing, it holds the very keys the arrows
// hold; driving the interface, it moves a focus and presses buttons; and what it holds across a
// change between the two counts for nothing until let go.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/devices/DesktopInput.h"

namespace orv::test {
namespace {

// Sends pad, stick, key and pointer events to DesktopInput and checks the InputFrame that
// takeFrame hands out: keys pressed and released, clicks, tilt and touches. Key changes, moves and
// clicks come out with the next frame, while padDrivesInterface() and focusShown() answer at once.
// When the pad drives the interface, its moves and presses go through a ButtonNavigator, played
// here by FakeButtons. What a button does therefore depends on the mode at the time and on whether
// it was already down when the mode changed.
constexpr int kPad = 3;

// Records the moves it is asked for and answers with a button of its choice.
class FakeButtons : public ButtonNavigator {
 public:
  void moveFocus(Direction direction) override { moves.push_back(direction); }
  std::string focusedButton() override { return focused; }
  std::vector<Direction> moves;
  // Stays the same whatever moves are asked for, so a click's name does not depend on them. A test
  // empties it to have no button in focus.
  std::string focused = "Play";
};

class GamepadInputTest : public ::testing::Test {
 protected:
  InputFrame frame() { return input.takeFrame(nullptr, &buttons); }
  // Press and release arrive with no frame between them, so tests that use this also show that a
  // short tap is not lost.
  void tap(PadButton button) {
    input.padButton(kPad, button, true);
    input.padButton(kPad, button, false);
  }
  DesktopInput input;
  FakeButtons buttons;
};

using Keys = std::vector<Key>;

TEST_F(GamepadInputTest, PlayingTheDpadAndSouthHoldTheArrowsKeys) {
  struct Case {
    const char* what;
    PadButton button;
    Keys keys;
  } cases[] = {
      {"d-pad left walks left", PadButton::DpadLeft, {Key::Left}},
      {"d-pad right walks right", PadButton::DpadRight, {Key::Right}},
      {"south jumps as the Up arrow", PadButton::South, {Key::Up}},
      {"d-pad up is no key: Up is the jump", PadButton::DpadUp, {}},
      {"north is no key", PadButton::North, {}},
  };
  for (const Case& c : cases) {
    // A fresh input for each case, so no key or mode carries over from the one before.
    DesktopInput pad;
    pad.padButton(kPad, c.button, true);
    InputFrame f = pad.takeFrame(nullptr);
    EXPECT_EQ(f.pressed, c.keys) << c.what;
    // A frame lists changes, not state: a key still down does not appear again.
    EXPECT_TRUE(pad.takeFrame(nullptr).pressed.empty()) << c.what << ": pressed once, then held";
    pad.padButton(kPad, c.button, false);
    f = pad.takeFrame(nullptr);
    EXPECT_EQ(f.released, c.keys) << c.what;
    EXPECT_TRUE(f.clicks.empty()) << c.what;
  }
}

TEST_F(GamepadInputTest, AKeyHeldByArrowSpaceAndPadIsReleasedByTheLastOfThem) {
  // A holder is a number that tells apart the sources holding one key. Key::Up here ends up with
  // three: the arrow, the pad and Space.
  constexpr DesktopInput::KeyHolder kUpArrow = 1073741906, kSpace = 32;
  input.keyDown(Key::Up, kUpArrow);
  input.padButton(kPad, PadButton::South, true);
  input.keyDown(Key::Up, kSpace);
  InputFrame f = frame();
  EXPECT_EQ(f.pressed, (Keys{Key::Up})) << "one press for the first holder";
  input.keyUp(Key::Up, kUpArrow);
  // Two of the three holders are now gone. The key comes up only when the last one lets go.
  input.padButton(kPad, PadButton::South, false);
  f = frame();
  EXPECT_TRUE(f.released.empty()) << "Space still holds it";
  input.keyUp(Key::Up, kSpace);
  EXPECT_EQ(frame().released, (Keys{Key::Up}));
}

TEST_F(GamepadInputTest, TheStickWalksPastHalfwayUnlessItIsTheTilt) {
  struct Step {
    float x;
    Keys pressed, released;
  };
  // The rows are one continuous movement, each starting from the state the last one left. The
  // point for letting go is lower than the one for pressing: 0.4 presses nothing on the way out,
  // yet keeps Right held on the way back from 0.6. The last row crosses over in a single frame,
  // which releases Left and presses Right together.
  const Step walking[] = {
      {0.3f, {}, {}},               // within the middle: level
      {0.6f, {Key::Right}, {}},     // pushed past halfway
      {0.4f, {}, {}},               // a little back still holds, so a resting thumb does not flicker
      {0.2f, {}, {Key::Right}},     // back towards the middle lets go
      {-0.9f, {Key::Left}, {}},
      {0.9f, {Key::Right}, {Key::Left}},
  };
  for (const Step& s : walking) {
    input.padStick(kPad, s.x, 0.0f);
    const InputFrame f = frame();
    EXPECT_EQ(f.pressed, s.pressed) << "stick at " << s.x;
    EXPECT_EQ(f.released, s.released) << "stick at " << s.x;
    // The tilt has no dead middle: at 0.3 no key is held, but the acceleration is already 0.3 of
    // the full tilt.
    EXPECT_FLOAT_EQ(f.acceleration.x, s.x * DesktopInput::kFullTilt) << "and it tilts as ever";
  }

  // In the tilt scheme the tilt walks already: the stick holding keys too would walk twice as fast.
  input.setStickTilts(true);
  // The stick has not moved since 0.9; the change of scheme alone releases the key.
  EXPECT_EQ(frame().released, (Keys{Key::Right})) << "the stick's key is let go when it becomes the tilt";
  input.padStick(kPad, -1.0f, 0.0f);
  const InputFrame f = frame();
  EXPECT_TRUE(f.pressed.empty());
  EXPECT_FLOAT_EQ(f.acceleration.x, -DesktopInput::kFullTilt);
  input.padButton(kPad, PadButton::DpadLeft, true);
  EXPECT_EQ(frame().pressed, (Keys{Key::Left})) << "the d-pad still walks";
}

TEST_F(GamepadInputTest, StartAsksForTheInterfaceAndAPressedButtonGivesThePadBack) {
  input.padButton(kPad, PadButton::DpadRight, true);
  EXPECT_EQ(frame().pressed, (Keys{Key::Right}));
  tap(PadButton::Start);
  EXPECT_TRUE(input.padDrivesInterface());
  EXPECT_TRUE(input.focusShown());
  InputFrame f = frame();
  EXPECT_EQ(f.released, (Keys{Key::Right})) << "the walk stops when the pad goes to the interface";

  // Letting go of Right does nothing, as its key was released when the mode changed. The press of
  // Down is the only new one, so exactly one move is recorded.
  input.padButton(kPad, PadButton::DpadRight, false);
  input.padButton(kPad, PadButton::DpadDown, true);
  input.padButton(kPad, PadButton::DpadDown, false);
  f = frame();
  EXPECT_EQ(buttons.moves, (std::vector<Direction>{Direction::Down}));
  EXPECT_TRUE(f.pressed.empty()) << "driving the interface, the pad holds no keys";

  input.padButton(kPad, PadButton::South, true);
  f = frame();
  EXPECT_EQ(f.clicks, (std::vector<std::string>{"Play"}));
  EXPECT_TRUE(f.pressed.empty()) << "the press is the button's, not a jump";
  EXPECT_FALSE(input.padDrivesInterface()) << "back to playing";

  // South is still down from the click when the pad returns to playing. That press is used up, so
  // its release changes no key and only a new press counts as Up.
  input.padButton(kPad, PadButton::South, false);
  f = frame();
  EXPECT_TRUE(f.pressed.empty() && f.released.empty()) << "letting go of that press is no jump either";
  input.padButton(kPad, PadButton::South, true);
  EXPECT_EQ(frame().pressed, (Keys{Key::Up})) << "the next press jumps";
}

TEST_F(GamepadInputTest, EastOrStartAgainLeavesTheInterfaceWithoutPressing) {
  // Back opens the interface in every round, so the last round shows that the same button also
  // closes it.
  for (const PadButton leave : {PadButton::East, PadButton::Start, PadButton::Back}) {
    DesktopInput pad;
    pad.padButton(kPad, PadButton::Back, true);
    pad.padButton(kPad, PadButton::Back, false);
    ASSERT_TRUE(pad.padDrivesInterface());
    pad.padButton(kPad, leave, true);
    pad.padButton(kPad, leave, false);
    EXPECT_FALSE(pad.padDrivesInterface());
    // FakeButtons offers "Play" throughout, so an empty list means that leaving really pressed
    // nothing.
    EXPECT_TRUE(pad.takeFrame(nullptr, &buttons).clicks.empty());
  }
}

TEST_F(GamepadInputTest, AMenuKeepsThePadWhateverItPresses) {
  input.setInterfaceWantsPad(true);
  tap(PadButton::DpadUp);  // the first touch shows the focus where it is
  EXPECT_TRUE(frame().clicks.empty());
  EXPECT_TRUE(buttons.moves.empty());
  EXPECT_TRUE(input.focusShown());
  // Three taps in one frame give a single click, from South. East and Start would leave an
  // interface the player had asked for, but not one that wants the pad itself, and the click does
  // not give the pad back either.
  tap(PadButton::South);
  tap(PadButton::East);
  tap(PadButton::Start);
  EXPECT_EQ(frame().clicks, (std::vector<std::string>{"Play"}));
  EXPECT_TRUE(input.padDrivesInterface());
  buttons.focused = "";
  tap(PadButton::South);
  EXPECT_TRUE(frame().clicks.empty()) << "no focused button, no click";
}

TEST_F(GamepadInputTest, AHeldDirectionRepeatsAfterAWhile) {
  input.setInterfaceWantsPad(true);
  // The first touch is spent on showing the focus. Without this tap the stick's push would be
  // spent that way and the move at frame 0 would be missing.
  tap(PadButton::North);  // shows the focus
  input.padStick(kPad, 0.0f, 1.0f);  // the stick pushed down
  int frames = 0;
  std::vector<int> movedAt;
  // Runs one frame past the last expected move. Were the two constants 20 and 5, the moves would
  // fall at frames 0, 19, 24 and 29, and the loop would end after frame 30.
  for (; frames < DesktopInput::kRepeatAfter + 2 * DesktopInput::kRepeatEvery + 1; ++frames) {
    const std::size_t before = buttons.moves.size();
    frame();
    if (buttons.moves.size() > before) movedAt.push_back(frames);
  }
  EXPECT_EQ(movedAt, (std::vector<int>{0, DesktopInput::kRepeatAfter - 1, DesktopInput::kRepeatAfter - 1 + DesktopInput::kRepeatEvery,
                                       DesktopInput::kRepeatAfter - 1 + 2 * DesktopInput::kRepeatEvery}));
  for (Direction d : buttons.moves) EXPECT_EQ(d, Direction::Down);
  input.padStick(kPad, 0.0f, 0.0f);
  const std::size_t before = buttons.moves.size();
  // Waits well beyond the first delay, so a direction still counted as held would show up as a
  // move.
  for (int i = 0; i < 3 * DesktopInput::kRepeatAfter; ++i) frame();
  EXPECT_EQ(buttons.moves.size(), before) << "let go, it stops";
}

TEST_F(GamepadInputTest, WhatIsHeldWhenAMenuTakesThePadCountsForNothingUntilLetGo) {
  input.padButton(kPad, PadButton::South, true);
  input.padButton(kPad, PadButton::DpadLeft, true);
  // The keys are listed in the order they went down, South's before the d-pad's.
  EXPECT_EQ(frame().pressed, (Keys{Key::Up, Key::Left}));
  input.setInterfaceWantsPad(true);  // the map opened
  InputFrame f = frame();
  EXPECT_EQ(f.released, (Keys{Key::Up, Key::Left}));
  EXPECT_TRUE(f.clicks.empty()) << "the held south button presses nothing";
  // Longer than the delay before a repeat, so a held direction that counted would have moved by
  // now.
  for (int i = 0; i < 2 * DesktopInput::kRepeatAfter; ++i) frame();
  EXPECT_TRUE(buttons.moves.empty()) << "the held d-pad moves nothing either, however long it is held";
  // Letting go and pressing again within one frame is enough to make it a new press.
  input.padButton(kPad, PadButton::DpadLeft, false);
  input.padButton(kPad, PadButton::DpadLeft, true);
  frame();
  EXPECT_EQ(buttons.moves, (std::vector<Direction>{Direction::Left})) << "pressed again, it moves";
  input.setInterfaceWantsPad(false);  // closed again, south still down
  // South has been down since before the menu opened. Its key was released when the pad was taken
  // and must not be released a second time or pressed anew.
  input.padButton(kPad, PadButton::South, false);
  f = frame();
  EXPECT_TRUE(f.pressed.empty() && f.released.empty());
}

TEST_F(GamepadInputTest, TheKeyboardOrMouseHideTheFocusAndThePadShowsItAgain) {
  input.setInterfaceWantsPad(true);
  EXPECT_FALSE(input.focusShown()) << "no pad yet";
  tap(PadButton::DpadDown);
  EXPECT_TRUE(input.focusShown());
  input.pointerDown(DesktopInput::kMouse, {10.0f, 10.0f});
  EXPECT_FALSE(input.focusShown());
  tap(PadButton::DpadDown);
  EXPECT_TRUE(input.focusShown());
  // Both taps of Down happened while the focus was hidden, so each was spent on showing it and
  // none is left as a move.
  frame();
  EXPECT_TRUE(buttons.moves.empty()) << "each return of the pad first shows the focus";
  input.keyDown(Key::Left, 1073741904);
  EXPECT_FALSE(input.focusShown());
}

TEST_F(GamepadInputTest, AnUnpluggedPadLetsGoOfItsKeysAndTilt) {
  input.padButton(kPad, PadButton::DpadRight, true);
  // Two pads hold the same key, each as a holder of its own.
  input.padButton(kPad + 1, PadButton::DpadRight, true);
  input.padStick(kPad, -1.0f, 0.0f);
  // As the tilt, the stick holds no Left key, so after the next frame Right is the only key held.
  input.setStickTilts(true);
  frame();
  input.padRemoved(kPad);
  InputFrame f = frame();
  EXPECT_TRUE(f.released.empty()) << "the other pad still holds Right";
  EXPECT_FLOAT_EQ(f.acceleration.x, 0.0f) << "the stick's tilt went with its pad";
  input.padRemoved(kPad + 1);
  EXPECT_EQ(frame().released, (Keys{Key::Right}));
  EXPECT_FALSE(input.focusShown());
}

TEST_F(GamepadInputTest, LettingGoReleasesEverythingHeld) {
  input.keyDown(Key::Left, 1);
  input.tiltKey(1, true);
  input.padButton(kPad, PadButton::South, true);
  input.pointerDown(DesktopInput::kMouse, {5.0f, 5.0f});
  // Delivers the presses first, so letGo() has to end things the game already knows about.
  frame();
  input.letGo();
  const InputFrame f = frame();
  // The order is again that of pressing: Left from the keyboard, then Up from the pad.
  EXPECT_EQ(f.released, (Keys{Key::Left, Key::Up}));
  EXPECT_FLOAT_EQ(f.acceleration.x, 0.0f);
  // An assertion, because the next line reads the first touch and must not do so in an empty list.
  ASSERT_EQ(f.touches.size(), 1u);
  EXPECT_EQ(f.touches[0].phase, TouchPhase::Canceled);
  // The pad was not told that its press has ended, so its real release still arrives, and must not
  // release Up again.
  input.padButton(kPad, PadButton::South, false);
  EXPECT_TRUE(frame().released.empty()) << "a release after the window came back is nothing";
}

}  // namespace
}  // namespace orv::test
