// The tutorial of room 000 as the player sees it on 16:9 and 4:3 screens: its lines, arrows and
// markers never lie on the open map or the open key shop (whose title sits where the lines are),
// they come back when the panel closes, a door's message stands clear of the lines, and the coins
// counter it has the player tap opens the shop, whose close button, which does nothing there, is
// drawn faded.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "content/ContentLibrary.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/media/TextLabel.h"
#include "platform/media/View.h"
#include "platform/scene/Scene.h"
#include "state/Statics.h"
#include "ui/MenuScript.h"

namespace orv {
namespace {

const std::filesystem::path kAssets = std::filesystem::path(ORVANE_SOURCE_DIR) / "assets";

struct Screen {
  const char* name;
  ScreenSize size;
};
constexpr Screen kScreens[] = {{"16:9", {1920, 1080}}, {"4:3", {1024, 768}}};

const char* const kTutorialParts[] = {"Instructions",   "LineTwo",        "ArrowPointMap",  "ArrowPointScore",
                                      "ArrowPointYKey", "ButtonSizeLeft", "ButtonSizeRight", "ButtonSizeJump"};
const char* const kMarkers[] = {"ButtonSizeLeft", "ButtonSizeRight", "ButtonSizeJump"};

bool overlap(const PixelRect& a, const PixelRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

PixelRect spriteOnScreen(const CameraView& view, const GameObject& o) {
  const SpriteRenderer& sprite = *o.getComponent<SpriteRenderer>();
  const Vec2 centre = Vec2{o.position().x, o.position().y} + sprite.offset();
  const Vec2 size = sprite.size();
  const auto a = view.project({centre.x - 0.5f * size.x, centre.y + 0.5f * size.y, 0.0f});
  const auto b = view.project({centre.x + 0.5f * size.x, centre.y - 0.5f * size.y, 0.0f});
  EXPECT_TRUE(a && b) << o.name();
  if (!a || !b) return {};
  return {std::min(a->pixel.x, b->pixel.x), std::min(a->pixel.y, b->pixel.y), std::max(a->pixel.x, b->pixel.x),
          std::max(a->pixel.y, b->pixel.y)};
}

// Where a top-anchored screen line lies: its rows are the font's line (DejaVu's is 1.17 em high,
// 1.2 em is taken), its width at least half an em per character, centred on its point. The
// tutorial's lines are all top-anchored and centred.
PixelRect lineOnScreen(const GameObject& o, ScreenSize screen) {
  const TextLabel& label = *o.getComponent<TextLabel>();
  EXPECT_EQ(label.def().anchor, Anchor::Top) << o.name();
  const ScreenLayout layout(screen);
  const Vec2 top = layout.place(Anchor::Top, layoutPosition(o));
  const float em = label.def().fontSize * layout.scale();
  const float halfWidth = 0.25f * em * static_cast<float>(label.text().size());
  return {top.x - halfWidth, top.y, top.x + halfWidth, top.y + 1.2f * em};
}

class TutorialScreen : public ::testing::Test {
 protected:
  ContentLibrary library{kAssets};
  Engine engine{kAssets};

  void SetUp() override { library.attach(engine); }
  void TearDown() override { ResetStaticsToStartUp(); }

  Scene& tutorial(ScreenSize screen) {
    ResetStaticsToStartUp();
    Statics.OnScreenButtons = true;
    engine.setScreen(screen);
    EXPECT_TRUE(engine.loadScene("000"));
    frames(3);
    return *engine.scene();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.runFrame({});
  }
  GameObject& named(const std::string& name) {
    for (const auto& o : engine.scene()->objects())
      if (o->name() == name) return *o;
    ADD_FAILURE() << "no object " << name;
    return *engine.scene()->objects().front();
  }
  MenuScript& menu() { return *named("Interface").getComponent<MenuScript>(); }

  // Whether the part of the tutorial is drawn now, as the renderer decides it.
  bool drawn(const std::string& name) {
    const GameObject& o = named(name);
    if (!o.activeInHierarchy()) return false;
    if (const auto* sprite = o.getComponent<SpriteRenderer>()) return sprite->enabled();
    const auto* label = o.getComponent<TextLabel>();
    return label && label->enabled() && !label->text().empty();
  }
  PixelRect onScreen(const std::string& name, ScreenSize screen) {
    const GameObject& o = named(name);
    if (o.getComponent<TextLabel>()) return lineOnScreen(o, screen);
    return spriteOnScreen(CameraView::of(*engine.scene(), screen), o);
  }
  // Nothing of the tutorial that is drawn lies on the panel.
  void expectClearOf(const std::string& panel, ScreenSize screen) {
    const PixelRect covered = onScreen(panel, screen);
    for (const char* part : kTutorialParts) {
      if (!drawn(part)) continue;
      EXPECT_FALSE(overlap(onScreen(part, screen), covered)) << part << " lies on " << panel;
    }
  }
};

// The prince has walked right and jumped but never left (as the way through the room does): the
// left button's marker is up, the diamond taken, and the shop opened speaks of the yellow key.
TEST_F(TutorialScreen, TheOpenShopShowsNothingOfTheTutorialAndTheTutorialComesBackAfterBuying) {
  for (const Screen& screen : kScreens) {
    SCOPED_TRACE(screen.name);
    tutorial(screen.size);
    Statics.swipedright = true;
    Statics.swipedup = true;
    frames(1);
    ASSERT_TRUE(drawn("ButtonSizeLeft"));
    engine.scene()->destroy(named("Diamond"));
    frames(2);

    menu().BuyKeys();
    frames(1);
    ASSERT_TRUE(named("BuyKeysScreen").activeInHierarchy());
    ASSERT_EQ(named("Instructions").getComponent<TextLabel>()->text(), "Note that now you have a yellow key");
    expectClearOf("BuyKeysScreen", screen.size);
    // The shop's title is the panel's own text: the tutorial's lines are not drawn across it.
    EXPECT_FALSE(drawn("Instructions"));
    EXPECT_FALSE(drawn("LineTwo"));
    // The buttons do nothing while the shop is open, so no marker asks for them.
    for (const char* marker : kMarkers) EXPECT_FALSE(drawn(marker)) << marker;

    menu().YAdd();
    frames(1);
    menu().Done();
    frames(1);
    EXPECT_TRUE(drawn("Instructions"));
    EXPECT_TRUE(drawn("LineTwo"));
    EXPECT_TRUE(drawn("ArrowPointYKey")) << "the arrow points at the yellow key just bought";
    EXPECT_EQ(named("LineTwo").getComponent<TextLabel>()->text(), "added to your yellow keys counter");
  }
}

TEST_F(TutorialScreen, TheOpenMapShowsNothingOfTheTutorialAndTheTutorialComesBackWhenItCloses) {
  for (const Screen& screen : kScreens) {
    SCOPED_TRACE(screen.name);
    tutorial(screen.size);
    Statics.swipedright = Statics.swipedleft = Statics.swipedup = true;
    Statics.HasMap = true;
    frames(1);
    ASSERT_TRUE(drawn("ArrowPointMap"));

    menu().ShowMap();
    frames(1);
    ASSERT_TRUE(Statics.ShowMap);
    expectClearOf("MapWindow", screen.size);
    for (const char* part : kTutorialParts) EXPECT_FALSE(drawn(part)) << part;

    menu().ShowMap();
    frames(1);
    ASSERT_FALSE(Statics.ShowMap);
    EXPECT_TRUE(drawn("Instructions"));
    EXPECT_EQ(named("Instructions").getComponent<TextLabel>()->text(), "Collect the Diamond");
  }
}

// The prince at the yellow door without its key, while the tutorial speaks of the coins: the
// door's message and both of the tutorial's lines are read, none lies on another.
TEST_F(TutorialScreen, ADoorsMessageStandsClearOfTheTutorialsLines) {
  for (const Screen& screen : kScreens) {
    SCOPED_TRACE(screen.name);
    tutorial(screen.size);
    engine.scene()->destroy(named("Diamond"));
    frames(2);
    ASSERT_EQ(named("LineTwo").getComponent<TextLabel>()->text(), "Tap the coins counter to buy keys using your coins");
    for (const char* message : {"DoorMessage1", "DoorMessage2"}) {
      named(message).getComponent<SpriteRenderer>()->setEnabled(true);
      for (const char* line : {"Instructions", "LineTwo"}) {
        ASSERT_TRUE(drawn(line));
        EXPECT_FALSE(overlap(onScreen(line, screen.size), onScreen(message, screen.size))) << message << " lies on " << line;
      }
    }
  }
}

// "Tap the coins counter to buy keys using your coins", with the arrow under the counter: a tap on
// the coin or on its digits opens the shop; under the open map it does nothing.
TEST_F(TutorialScreen, ATapOnTheCoinsCounterOpensTheShop) {
  for (const Screen& screen : kScreens) {
    SCOPED_TRACE(screen.name);
    Scene& scene = tutorial(screen.size);
    engine.scene()->destroy(named("Diamond"));
    frames(2);
    ASSERT_TRUE(drawn("ArrowPointScore"));
    const PixelRect coin = onScreen("CoinIcon", screen.size);
    const ScreenLayout layout(screen.size);
    // The digits: "0001800" from the label's top-left corner, a little in and down.
    const Vec2 digits = layout.place(Anchor::TopLeft, layoutPosition(named("Score")) + Vec2{100.0f, -25.0f});
    const Vec2 taps[] = {{0.5f * (coin.left + coin.right), 0.5f * (coin.top + coin.bottom)}, digits};
    for (const Vec2& tap : taps) EXPECT_EQ(buttonAt(scene, screen.size, toTouch(tap, screen.size)), "CoinsButton");
    // The arrow points up at what the tap hits.
    const PixelRect arrow = onScreen("ArrowPointScore", screen.size);
    const float arrowX = 0.5f * (arrow.left + arrow.right);
    EXPECT_EQ(buttonAt(scene, screen.size, toTouch({arrowX, coin.top + 1.0f}, screen.size)), "CoinsButton");

    menu().ShowMap();
    frames(1);
    for (const Vec2& tap : taps) EXPECT_NE(buttonAt(scene, screen.size, toTouch(tap, screen.size)), "CoinsButton");
    menu().ShowMap();
    frames(1);

    InputFrame tapped;
    tapped.clicks.push_back(buttonAt(scene, screen.size, toTouch(digits, screen.size)));
    engine.runFrame(tapped);
    EXPECT_TRUE(named("BuyKeysScreen").activeInHierarchy());
    EXPECT_TRUE(Statics.BuyButtonPressed);
  }
}

// In room 000 the shop is left by buying only: its close button still clicks (and leaves the shop
// open) but is drawn faded, as every button that waits is; in the other rooms it is drawn as ever.
TEST_F(TutorialScreen, TheShopsCloseButtonIsFadedWhereItCannotCloseTheShop) {
  const auto closeButtonAlpha = [&](const char* room) {
    ResetStaticsToStartUp();
    Statics.CurrentRoom = room;
    // Where the way from 000 brings him: a new game's start lies in 001's way back.
    if (std::string(room) == "001") Statics.CurrentPlayerPosition = {-7.5f, -3.4f, 0.0f};
    EXPECT_TRUE(engine.loadScene(room));
    frames(2);
    EXPECT_EQ(engine.scene()->name(), room);
    menu().BuyKeys();
    frames(1);
    menu().Cancel();
    frames(1);
    const GameObject& cancel = named("CancelButton");
    EXPECT_EQ(cancel.activeInHierarchy(), std::string(room) == "000") << room << ": the shop stays open only in 000";
    return cancel.getComponent<SpriteRenderer>()->color().a;
  };
  EXPECT_EQ(closeButtonAlpha("001"), 1.0f);
  EXPECT_LT(closeButtonAlpha("000"), 0.5f);
  EXPECT_EQ(closeButtonAlpha("001"), 1.0f) << "each room decides it anew";
}

}  // namespace
}  // namespace orv
