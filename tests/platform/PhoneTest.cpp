// The recording phone of headless runs: every request kept in order, nothing else done.

#include <gtest/gtest.h>

#include "platform/devices/Phone.h"

namespace orv {
namespace {

TEST(RecordingPhone, KeepsSharesAndLinksInOrder) {
  RecordingPhone phone;
  const std::string note = phone.share("Subject", "https://example.org/game");
  phone.openLink("https://example.org/rate");
  EXPECT_EQ(phone.requests(), (std::vector<std::string>{"share: Subject | https://example.org/game", "open: https://example.org/rate"}));
  EXPECT_NE(note.find("Subject"), std::string::npos) << "the player is told what was shared";
}

TEST(DesktopPhone, SharesTheSubjectAndTheBodyOnTwoLines) {
  EXPECT_EQ(sharedText("Check this", "https://example.org"), "Check this\nhttps://example.org");
}

}  // namespace
}  // namespace orv
