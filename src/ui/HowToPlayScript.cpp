/*
 * Runs the tutorial as a list of rules that are tested anew in each frame against flags in Statics
 * and against objects that vanish from the room. Start finds the objects and clears the flags;
 * Update then runs the rules of the chosen control scheme, the common rules, and last the hiding
 * during a pause. There is no step counter: several rules can hold at once, and the later one
 * overwrites the text and arrows of the earlier one. The order of the rules is therefore the order
 * of the tutorial, and a new step belongs after the steps it follows.
 */
#include "ui/HowToPlayScript.h"

#include "content/BehaviourRegistry.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/media/TextLabel.h"
#include "platform/scene/Scene.h"
#include "state/Statics.h"

namespace orv {

namespace {

Ref<GameObject> findRef(Scene& scene, const char* name) {
  GameObject* o = scene.find(name);
  return o ? o->ref() : Ref<GameObject>();
}

// A missing object or one without a label is passed over, so the rules can write without testing
// first.
void setText(const Ref<GameObject>& object, const std::string& text) {
  if (!object) return;
  if (auto* label = object->getComponent<TextLabel>()) label->setText(text);
}

// Never shown: it only marks in currentString that the map rule ran, while the first line reads a
// different text.
const std::string kMapKey = "Collect the map";
const std::string kCollectDiamond = "Collect the Diamond";
const std::string kCoinsIncreased = "Note that your coins counter has increased!";
const std::string kYellowKey = "Note that now you have a yellow key";
const std::string kOpenDoor = "Move beside the door to open it";
const std::string kNextRoom = "Walk through the door to go to next room";

}  // namespace

void HowToPlayScript::describe(BehaviourDescription<HowToPlayScript>& d) {
  d.name("HowToPlayScript")
      .field("currentString", &HowToPlayScript::currentString,
             "the message shown last; a start value keeps the first rule from replacing the same text")
      .needsObject("Instructions", "the tutorial's first line")
      .needsObject("LineTwo", "the tutorial's second line")
      .needsObject("YellowDoor", "the door the tutorial ends at")
      .needsObject("Diamond", "the diamond the tutorial has collected")
      .needsObject("ArrowPointMap", "the arrow at the map button")
      .needsObject("ArrowPointScore", "the arrow at the coins counter")
      .needsObject("ArrowPointYKey", "the arrow at the yellow key counter")
      .needsObject("ButtonSizeLeft", "the marker of the on-screen left button")
      .needsObject("ButtonSizeRight", "the marker of the on-screen right button")
      .needsObject("ButtonSizeJump", "the marker of the on-screen jump button");
}

void HowToPlayScript::Start() {
  Scene& s = scene();
  InstructionText = findRef(s, "Instructions");
  LineTwo = findRef(s, "LineTwo");
  door = findRef(s, "YellowDoor");
  diamond = findRef(s, "Diamond");
  ArrowPointMap = findRef(s, "ArrowPointMap");
  ArrowPointScore = findRef(s, "ArrowPointScore");
  ArrowPointYKey = findRef(s, "ArrowPointYKey");
  BSL = findRef(s, "ButtonSizeLeft");
  BSR = findRef(s, "ButtonSizeRight");
  BSJ = findRef(s, "ButtonSizeJump");
  // The markers and arrows start hidden; each is shown by the rule that needs it.
  for (const Ref<GameObject>* sprite : {&BSL, &BSR, &BSJ, &ArrowPointMap, &ArrowPointScore, &ArrowPointYKey})
    Show(*sprite, false);
  // Statics outlives scene loads, so flags left from earlier play would make the first Update jump
  // to a later step. HasMap is among them because the map rule tests it.
  Statics.swipedright = false;
  Statics.swipedleft = false;
  Statics.swipedup = false;
  Statics.BuyButtonPressed = false;
  Statics.MapShown = false;
  Statics.HasMap = false;
  // Whatever the player had before, the tutorial starts with the same coins and no yellow key.
  Statics.Score = kTutorialCoins;
  Statics.PrevScore = kTutorialCoins;
  Statics.YellowKeys = 0;
}

void HowToPlayScript::Update() {
  // Tilt is tested first, so it wins if both settings are on; swiping is what remains when both
  // are off.
  if (Statics.Accelerometer)
    TiltRules();
  else if (Statics.OnScreenButtons)
    OnScreenRules();
  else
    SwipeRules();
  // Must follow the scheme's rules: those go on writing their movement texts after the player is
  // past them, and the common rules replace them within the same frame.
  CommonRules();
  StandBackWhilePaused();
}

void HowToPlayScript::TiltRules() {
  if (!Statics.swipedright && currentString != "Tilt right to move right") Write("Tilt right to move right");
  if (Statics.swipedright && currentString != "Tilt left to move left") Write("Tilt left to move left");
  // Once both directions are done, the rule above writes its text again in the same frame and this
  // one replaces it, so the jump text is what remains.
  if (Statics.swipedleft && currentString != "Tap anywhere to jump") Write("Tap anywhere to jump");
}

void HowToPlayScript::OnScreenRules() {
  if (!Statics.swipedright && currentString != "Tap the right arrow button to move right") {
    Write("Tap the right arrow button to move right");
    Show(BSR, true);
  }
  if (Statics.swipedright && currentString != "Tap the left arrow button to move left") {
    Write("Tap the left arrow button to move left");
    Show(BSL, true);
    Show(BSR, false);
  }
  if (Statics.swipedleft && currentString != "Tap the up arrow button to jump") {
    Write("Tap the up arrow button to jump");
    // Needed in each pass, not only once: the rule above may just have shown the left marker
    // again, as `swipedright` stays set.
    Show(BSL, false);
    Show(BSR, false);
    Show(BSJ, true);
  }
}

void HowToPlayScript::SwipeRules() {
  // No rule asks for the swipe to the right; until it is made, the first line keeps the text it
  // already has.
  if (Statics.swipedright && currentString != "Swipe left to move left") Write("Swipe left to move left");
  if (Statics.swipedleft && currentString != "Swipe up to jump") Write("Swipe up to jump");
}

void HowToPlayScript::CommonRules() {
  if (Statics.swipedup && currentString != "Push the brick and jump over it to collect the map.") {
    Write("Push the brick and jump over it to collect the map.");
    Show(BSJ, false);
  }
  // Runs in each frame while HasMap is set, with no test of currentString; the next rule ends it
  // by clearing HasMap.
  if (Statics.HasMap) {
    Show(ArrowPointMap, true);
    setText(InstructionText, "Note that now the map button activated");
    SetLineTwo("tap the map button to open the map");
    currentString = kMapKey;
  }
  // Comes after the map rule so that, in the frame the map is first closed, the arrow just shown
  // is hidden again.
  if (Statics.MapShown && currentString != kCollectDiamond) {
    Statics.HasMap = false;
    Show(ArrowPointMap, false);
    Write(kCollectDiamond);
    SetLineTwo("");
  }
  // The reference tests false once the diamond is gone from the scene, which is how collecting it
  // is noticed; the door below works the same way.
  if (!diamond && currentString != kCoinsIncreased) {
    Show(ArrowPointScore, true);
    SetLineTwo("Tap the coins counter to buy keys using your coins");
    Write(kCoinsIncreased);
  }
  if (Statics.BuyButtonPressed && currentString != kYellowKey) {
    Show(ArrowPointYKey, true);
    Show(ArrowPointScore, false);
    Write(kYellowKey);
    SetLineTwo("added to your yellow keys counter");
    // Counts down only in frames where an earlier rule has replaced the yellow key text, as the
    // coins rule does while the diamond is gone. After 600 such frames, about ten seconds at 60
    // frames per second, it stays at 0.
    if (MSGCounter > 0) MSGCounter -= 1;
  }
  // Relies on the rule above having just written the yellow key text, so the door text takes over
  // in the same frame and in those that follow.
  if (MSGCounter == 0 && currentString == kYellowKey) {
    Show(ArrowPointYKey, true);
    Write(kOpenDoor);
    SetLineTwo("");
  }
  // Stands last so that an opened door overrides whatever step was showing, even if the key's
  // message has not run out.
  if (!door && currentString != kNextRoom) {
    Write(kNextRoom);
    SetLineTwo("Your journey has begun, Good Luck!");
  }
}

// The open map and the open shop cover the screen the tutorial speaks on: its lines would lie on
// the map's cells and the shop's title, and its markers would point at buttons that do nothing
// until the panel closes. The rules go on as ever (what they write and show is kept, and the
// yellow key's message counts its frames), only nothing of the tutorial is drawn meanwhile.
void HowToPlayScript::StandBackWhilePaused() {
  // Switches whole objects, apart from the sprites' own enabled flags that Show sets, so after the
  // pause each arrow returns as the rules left it.
  for (GameObject* part : gameObject().children()) part->setActive(!Statics.paused);
}

void HowToPlayScript::Write(const std::string& message) {
  setText(InstructionText, message);
  currentString = message;
}

void HowToPlayScript::SetLineTwo(const std::string& text) { setText(LineTwo, text); }

void HowToPlayScript::Show(const Ref<GameObject>& sprite, bool shown) {
  if (!sprite) return;
  if (auto* s = sprite->getComponent<SpriteRenderer>()) s->setEnabled(shown);
}

}  // namespace orv
