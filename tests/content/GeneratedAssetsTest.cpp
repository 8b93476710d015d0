// The generated art and sound: every file the game loads is there with the size and format it
// expects, the prince's animation controller shows what the player's flags ask for, and the
// generators in tools/ reproduce the committed files byte for byte.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/media/Animator.h"
#include "platform/media/SpriteRenderer.h"
#include "support/SceneHarness.h"
#include "support/TempDirectory.h"

namespace orv {
namespace {

namespace fs = std::filesystem;

// Decodes the committed PNG and WAV files into plain in-memory structs and compares them with
// tables of expected sizes, lengths and formats kept beside the tests. The animation tests go
// another way: they build a small scene with one prince, set his flags, step frames and compare
// the state shown with the one a separate model in this file predicts. The last tests run the
// generator programs in a temporary directory and compare the result with the assets in both
// directions; they are compiled when both tool paths are defined. Tests share constants but no
// mutable state, so each can run alone.
const fs::path kAssets = ORVANE_SOURCE_DIR "/assets";

// ---- Reading the files --------------------------------------------------------------------

/// A PNG decoded to RGBA, with what its header says about the stored format.
struct Picture {
  int width = 0;
  int height = 0;
  bool storedAsRgba8 = false;  // 8 bits per channel, colour type 6 (truecolour with alpha)
  // Row by row from the top left, so (x, y) sits at y * width + x; each entry holds red, green,
  // blue, alpha. In a 32-wide picture (5, 2) is entry 69.
  std::vector<std::array<std::uint8_t, 4>> pixels;

  // Does no bounds check: callers must keep x below width and y below height.
  std::uint8_t alpha(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)][3]; }
  // Anything not fully transparent counts, so a faint edge pixel with alpha 1 is enough to make
  // its row "drawn".
  bool opaque(int x, int y) const { return alpha(x, y) > 0; }
  bool rowClear(int y) const {
    for (int x = 0; x < width; ++x) {
      if (opaque(x, y)) return false;
    }
    return true;
  }
  // Rows are numbered downwards, so this scans from the bottom and stops at the first row with a
  // drawn pixel. A fully transparent picture, or one that failed to load and has height 0, gives
  // -1.
  int lowestRow() const {
    for (int y = height - 1; y >= 0; --y) {
      if (!rowClear(y)) return y;
    }
    return -1;
  }
  int highestRow() const {
    for (int y = 0; y < height; ++y) {
      if (!rowClear(y)) return y;
    }
    return -1;
  }
};

std::string readBytes(const fs::path& file) { return test::readFile(file.string()); }

// Problems are recorded with ADD_FAILURE, because gtest's ASSERT macros need a void function. The
// caller then gets a picture of size 0 with no pixels, so it has to check the size before it
// indexes any.
Picture loadPicture(const fs::path& file) {
  Picture picture;
  const std::string bytes = readBytes(file);
  // The signature takes 8 bytes, the header chunk's length and type 8 more, and width and height
  // another 8, which puts bit depth at byte 24 and colour type at byte 25. Hence the minimum of
  // 26. The comparison starts at 1 because the first signature byte is not a letter.
  if (bytes.size() < 26 || bytes.compare(1, 3, "PNG") != 0) {
    ADD_FAILURE() << file << " is not a PNG file";
    return picture;
  }
  // Has to come from the raw bytes: after the conversion below every picture is RGBA, whatever the
  // file stored.
  picture.storedAsRgba8 = bytes[24] == 8 && bytes[25] == 6;
  const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> loaded(IMG_Load(file.string().c_str()),
                                                                        &SDL_FreeSurface);
  if (!loaded) {
    ADD_FAILURE() << file << ": " << IMG_GetError();
    return picture;
  }
  // RGBA32 names the order of the bytes in memory on both little and big endian machines, so bytes
  // 0 to 3 of a pixel are red, green, blue and alpha.
  const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba(
      SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), &SDL_FreeSurface);
  picture.width = rgba->w;
  picture.height = rgba->h;
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are found by pitch and not by width * 4, since SDL may pad the end of a row.
    const auto* row =
        static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) {
      picture.pixels.push_back({row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]});
    }
  }
  return picture;
}

/// A WAV file's format and samples (scaled to [-1, 1]).
struct Clip {
  // True when the format tag is 1, uncompressed samples.
  bool pcm = false;
  int channels = 0;
  int rate = 0;
  int bits = 0;
  // Filled for 16-bit data alone; with any other depth it stays empty. Channels are not separated.
  std::vector<double> samples;

  // Divides the number of samples, not of frames, so it is a duration for one-channel clips: 11025
  // samples at 22050 Hz give 0.5.
  double seconds() const { return static_cast<double>(samples.size()) / rate; }
  // The largest distance from zero in either direction; a clip without samples gives 0.
  double peak() const {
    double p = 0;
    for (const double s : samples) p = std::max(p, std::abs(s));
    return p;
  }
};

// Reads an unsigned little-endian number of up to 4 bytes, starting from its last and most
// significant byte. Bytes 0x22 0x56 give 0x56 first, then 0x5622, which is 22050. The cast to an
// unsigned byte keeps a negative char from spreading ones into the upper bits. The caller must
// make sure the bytes exist.
std::uint32_t little(const std::string& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i)
    v = (v << 8U) | static_cast<std::uint8_t>(b[at + static_cast<std::size_t>(i)]);
  return v;
}

// Walks the chunks after the 12-byte RIFF header and skips those it does not know, so extra
// metadata does no harm. The format chunk must come before the data chunk, because the data branch
// looks at the bit depth already read. A file with the wrong header records a failure and returns
// an empty clip.
Clip loadClip(const fs::path& file) {
  Clip clip;
  const std::string b = readBytes(file);
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
    ADD_FAILURE() << file << " is not a WAV file";
    return clip;
  }
  // Goes on while a whole chunk header fits: a 4-letter id and a 4-byte size. Fewer leftover bytes
  // end the walk.
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::string id = b.substr(at, 4);
    const std::uint32_t size = little(b, at + 4, 4);
    const std::size_t body = at + 8;
    if (id == "fmt ") {
      clip.pcm = little(b, body, 2) == 1;
      clip.channels = static_cast<int>(little(b, body + 2, 2));
      clip.rate = static_cast<int>(little(b, body + 4, 4));
      clip.bits = static_cast<int>(little(b, body + 14, 2));
    } else if (id == "data" && clip.bits == 16) {
      // Bounded by the chunk's stated size and by the end of the file, so a size larger than the
      // file cannot lead past it. An odd last byte is dropped.
      for (std::size_t i = body; i + 1 < body + size && i + 1 < b.size(); i += 2) {
        // The narrowing to 16 bits restores the sign: 0xFFFF becomes -1 and 0x8000 becomes -32768,
        // which scales to exactly -1.0.
        clip.samples.push_back(static_cast<std::int16_t>(little(b, i, 2)) / 32768.0);
      }
    }
    // RIFF chunks start on even offsets, so an odd size is followed by one padding byte that the
    // size does not count. A 5-byte body moves the position on by 6.
    at = body + size + (size % 2);
  }
  return clip;
}

// Paths come back relative to root, so lists from two different roots can be compared. Directory
// iteration has no fixed order, and sorting makes the tests report in the same order on each run.
// A root that does not exist throws.
std::vector<fs::path> filesUnder(const fs::path& root) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), root));
  }
  std::sort(files.begin(), files.end());
  return files;
}

// ---- Art ----------------------------------------------------------------------------------

struct SpriteSize {
  // Relative to the assets directory, with its extension.
  const char* file;
  int width, height;
};

// World art is a whole number of 32-pixel units; the interface art has the sizes its screens
// are laid out for.
const SpriteSize kSprites[] = {
    {"sprites/tiles.png", 256, 256},
    {"sprites/rock.png", 32, 32},
    {"sprites/rock_wreck_0.png", 32, 32},
    {"sprites/rock_wreck_3.png", 32, 32},
    {"sprites/crate.png", 32, 32},
    {"sprites/elevator_platform.png", 64, 8},
    {"sprites/elevator_column.png", 16, 32},
    {"sprites/spring.png", 24, 32},
    {"sprites/elevator_room.png", 96, 12},
    {"sprites/elevator_bar.png", 8, 32},
    {"sprites/blue_wheel_0.png", 16, 16},
    {"sprites/blue_wheel_3.png", 16, 16},
    {"sprites/immortal_ray.png", 32, 96},
    {"sprites/knight/walk_right_0.png", 64, 64},
    {"sprites/knight/turn_to_left_1.png", 64, 64},
    {"sprites/knight/death_5.png", 64, 64},
    {"sprites/knight/score_left_3.png", 64, 64},
    {"sprites/knight_red/walk_left_5.png", 64, 64},
    {"sprites/knight_red/score_3.png", 64, 64},
    {"sprites/ui/map_button.png", 64, 64},
    {"sprites/ui/sound_on.png", 64, 64},
    {"sprites/ui/sound_off.png", 64, 64},
    {"sprites/ui/arrow_left.png", 96, 96},
    {"sprites/ui/arrow_right.png", 96, 96},
    {"sprites/ui/arrow_jump.png", 96, 96},
    {"sprites/ui/close_button.png", 48, 48},
    {"sprites/ui/plus_button.png", 48, 48},
    {"sprites/ui/minus_button.png", 48, 48},
    {"sprites/ui/buy_button.png", 128, 48},
    {"sprites/ui/coin.png", 32, 32},
    {"sprites/ui/oxygen.png", 32, 32},
    {"sprites/ui/room_pointer.png", 32, 32},
    {"sprites/ui/map_window.png", 576, 320},
    {"sprites/ui/map_cover.png", 54, 28},
    {"sprites/ui/shop_panel.png", 640, 400},
    {"sprites/ui/key_yellow.png", 32, 32},
    {"sprites/ui/key_sky_blue.png", 32, 32},
    {"sprites/ui/key_blue.png", 32, 32},
    {"sprites/ui/key_green.png", 32, 32},
    {"sprites/ui/key_purple.png", 32, 32},
    {"sprites/ui/key_red.png", 32, 32},
    {"sprites/ui/door_yellow.png", 32, 64},
    {"sprites/ui/door_sky_blue.png", 32, 64},
    {"sprites/ui/door_blue.png", 32, 64},
    {"sprites/ui/door_green.png", 32, 64},
    {"sprites/ui/door_purple.png", 32, 64},
    {"sprites/ui/door_red.png", 32, 64},
    {"sprites/ui/diamond_yellow.png", 32, 32},
    {"sprites/ui/diamond_green.png", 32, 32},
    {"sprites/ui/diamond_red.png", 32, 32},
    {"sprites/ui/diamond_blue.png", 32, 32},
    {"sprites/ui/diamond_purple.png", 32, 32},
    {"sprites/ui/diamond_white.png", 32, 32},
    {"icons/orvane_16.png", 16, 16},
    {"icons/orvane_24.png", 24, 24},
    {"icons/orvane_32.png", 32, 32},
    {"icons/orvane_48.png", 48, 48},
    {"icons/orvane_64.png", 64, 64},
    {"icons/orvane_128.png", 128, 128},
    {"icons/orvane_256.png", 256, 256},
    {"sprites/ui/symbol_yellow.png", 32, 32},
    {"sprites/ui/symbol_sky_blue.png", 32, 32},
    {"sprites/ui/symbol_blue.png", 32, 32},
    {"sprites/ui/symbol_green.png", 32, 32},
    {"sprites/ui/symbol_purple.png", 32, 32},
    {"sprites/ui/symbol_red.png", 32, 32},
    {"sprites/pickups/sparkle_0.png", 32, 32},
    {"sprites/pickups/sparkle_5.png", 32, 32},
    {"sprites/pickups/door_dust_0.png", 32, 64},
    {"sprites/pickups/door_dust_3.png", 32, 64},
    {"sprites/pickups/map.png", 32, 32},
    {"sprites/pickups/brother_0.png", 32, 64},
    {"sprites/pickups/brother_1.png", 32, 64},
    {"sprites/pickups/congratulations.png", 384, 128},
    {"sprites/pickups/door_message_1.png", 296, 38},
    {"sprites/pickups/door_message_2.png", 296, 38},
    {"sprites/traps/saw_0.png", 32, 32},
    {"sprites/traps/flame_0.png", 32, 32},
    {"sprites/traps/electric_barrier_0.png", 64, 32},
    {"sprites/traps/plant_0.png", 32, 32},
    {"sprites/traps/treadmill_0.png", 96, 32},
    {"sprites/ui/restart_button.png", 64, 64},
    {"sprites/ui/menu_button.png", 64, 64},
    {"sprites/ui/room_picture_missing.png", 448, 252},
};

// Uses EXPECT throughout, so one wrong sprite does not hide the others. The trace puts the file
// name into each message.
TEST(GeneratedArt, SpritesAreRgbaPngsOfTheirSizes) {
  for (const SpriteSize& expected : kSprites) {
    SCOPED_TRACE(expected.file);
    const Picture picture = loadPicture(kAssets / expected.file);
    EXPECT_TRUE(picture.storedAsRgba8);
    EXPECT_EQ(picture.width, expected.width);
    EXPECT_EQ(picture.height, expected.height);
    EXPECT_NE(picture.highestRow(), -1) << "the picture is empty";
  }
}

// Animations whose frames stand on the floor; jumping, swimming upwards and drowning do not.
bool standsOnTheFloor(const std::string& frame) {
  // Matches anywhere in the name, so "jump_right_1.png" is let off while "water_right_1.png" must
  // still reach the floor row.
  for (const char* airborne : {"jump", "death_water"}) {
    if (frame.find(airborne) != std::string::npos) return false;
  }
  return true;
}

TEST(GeneratedArt, PrinceFramesAreOneByTwoUnitsWithTheFeetOnRow58) {
  const auto frames = filesUnder(kAssets / "sprites/prince");
  ASSERT_FALSE(frames.empty());
  for (const fs::path& name : frames) {
    SCOPED_TRACE(name.string());
    const Picture frame = loadPicture(kAssets / "sprites/prince" / name);
    // The size must be certain before the row checks, because they address rows up to 63 without a
    // bounds check. A wrong size ends the whole test, not just this frame.
    ASSERT_EQ(frame.width, 32);
    ASSERT_EQ(frame.height, 64);
    EXPECT_TRUE(frame.storedAsRgba8);
    // The engine centres the frame on the player, whose feet are 0.9 units below the centre.
    for (int y = 59; y < 64; ++y) EXPECT_TRUE(frame.rowClear(y)) << "row " << y << " is drawn";
    EXPECT_GE(frame.highestRow(), 0) << "the frame is empty";
    // Airborne frames may end higher up, but the loop above still keeps them out of the rows below
    // the feet.
    if (standsOnTheFloor(name.string())) {
      EXPECT_EQ(frame.lowestRow(), 58);
    }
  }
  const Picture idle = loadPicture(kAssets / "sprites/prince/idle_0.png");
  EXPECT_GE(idle.highestRow(), 1);
  EXPECT_LE(idle.highestRow(), 3) << "standing, the head reaches near the top of the frame";
}

// Compares column x of one frame with column width - 1 - x of the other, so column 0 is held
// against column 31. All four channels must match, and the flag in both loop conditions stops the
// comparison at the first difference.
TEST(GeneratedArt, LeftFacingFramesMirrorTheRightFacingOnes) {
  const std::pair<const char*, const char*> pairs[] = {{"idle_0", "idle_left_0"},
                                                       {"walk_right_3", "walk_left_3"},
                                                       {"water_right_1", "water_left_1"},
                                                       {"jump_right_1", "jump_left_1"},
                                                       {"immortal_right_2", "immortal_left_2"}};
  for (const auto& [right, left] : pairs) {
    SCOPED_TRACE(left);
    const Picture r = loadPicture(kAssets / "sprites/prince" / (std::string(right) + ".png"));
    const Picture l = loadPicture(kAssets / "sprites/prince" / (std::string(left) + ".png"));
    ASSERT_EQ(r.width, l.width);
    bool mirrored = true;
    for (int y = 0; y < r.height && mirrored; ++y) {
      for (int x = 0; x < r.width && mirrored; ++x) {
        mirrored = r.pixels[static_cast<std::size_t>(y * r.width + x)] ==
                   l.pixels[static_cast<std::size_t>(y * l.width + (l.width - 1 - x))];
      }
    }
    EXPECT_TRUE(mirrored);
  }
}

// Takes the average body colour of each key, then compares each of the 15 pairs twice: by distance
// between the averages in 0 to 255 channel units, and by outline. Both must differ, so a new
// colour alone does not make a key distinct enough.
TEST(GeneratedArt, TheSixKeysDifferInColourAndInShape) {
  const char* names[] = {"yellow", "sky_blue", "blue", "green", "purple", "red"};
  std::vector<Picture> keys;
  std::vector<std::array<double, 3>> means;
  for (const char* name : names) {
    keys.push_back(loadPicture(kAssets / "sprites/ui" / (std::string("key_") + name + ".png")));
    std::array<double, 3> sum{};
    int count = 0;
    for (const auto& p : keys.back().pixels) {
      // The key's body, not its dark ink outline.
      if (p[3] == 255 && p[0] + p[1] + p[2] > 150) {
        for (int c = 0; c < 3; ++c) sum[static_cast<std::size_t>(c)] += p[static_cast<std::size_t>(c)];
        ++count;
      }
    }
    // Also protects the division below: a key with no bright, fully opaque pixel would have a
    // count of 0.
    ASSERT_GT(count, 0) << name;
    for (double& s : sum) s /= count;
    means.push_back(sum);
  }
  for (std::size_t a = 0; a < keys.size(); ++a) {
    for (std::size_t b = a + 1; b < keys.size(); ++b) {
      SCOPED_TRACE(std::string(names[a]) + " and " + names[b]);
      const double distance =
          std::hypot(means[a][0] - means[b][0], means[a][1] - means[b][1], means[a][2] - means[b][2]);
      EXPECT_GT(distance, 60.0) << "the colours are too alike";
      // The bows (left half of the icon) have different silhouettes, for colour-blind players.
      int differing = 0;
      for (int y = 0; y < 32; ++y) {
        // Counts the pixels drawn in one key and clear in the other, whatever their colour.
        // Assumes the 32 by 32 size listed in kSprites; more than 20 of the 512 pixels have to
        // differ.
        for (int x = 0; x < 16; ++x) differing += keys[a].opaque(x, y) != keys[b].opaque(x, y) ? 1 : 0;
      }
      EXPECT_GT(differing, 20) << "the bows have the same shape";
    }
  }
}

// Parses the table in tiles.md and holds it against the sheet itself. A tile's number is its
// position in the sheet, 8 to a row, so the table must list as many tiles as the sheet has places:
// 64 for 256 by 256 pixels.
TEST(GeneratedArt, TilesetListsSolidTilesFirstAndWaterIsSeeThrough) {
  std::ifstream index(kAssets / "sprites/tiles.md");
  ASSERT_TRUE(index) << "sprites/tiles.md is missing";
  std::map<std::string, int> byName;
  std::vector<bool> solid;
  for (std::string line; std::getline(index, line);) {
    // Table rows: | index | name | solid | use |
    if (line.size() < 2 || line[0] != '|' || !std::isdigit(static_cast<unsigned char>(line[2]))) continue;
    std::vector<std::string> cells;
    // Starts after the leading bar. Each pass takes the text up to the next bar, so "| 3 | stone |
    // yes | wall |" gives 3, stone, yes and wall, and text after the last bar is ignored.
    std::size_t at = 1;
    for (std::size_t bar; (bar = line.find('|', at)) != std::string::npos; at = bar + 1) {
      std::string cell = line.substr(at, bar - at);
      // A cell of nothing but spaces is emptied here, since "not found" erases to the end. The
      // next line then wraps round to position 0 and erases nothing.
      cell.erase(0, cell.find_first_not_of(' '));
      cell.erase(cell.find_last_not_of(' ') + 1);
      cells.push_back(cell);
    }
    ASSERT_GE(cells.size(), 3U) << line;
    // solid grows by one per row, so its size is the number this row must carry. A skipped or
    // repeated number would pair later flags with the wrong tiles.
    EXPECT_EQ(std::stoi(cells[0]), static_cast<int>(solid.size())) << "indices run in order";
    byName[cells[1]] = std::stoi(cells[0]);
    solid.push_back(cells[2] == "yes");
  }
  const Picture sheet = loadPicture(kAssets / "sprites/tiles.png");
  EXPECT_EQ(static_cast<int>(solid.size()), (sheet.width / 32) * (sheet.height / 32));
  // Finds the first tile that is not solid, then looks for a solid one after it. If all are solid,
  // the second search starts at the end and finds nothing, which passes.
  const auto firstOther = std::find(solid.begin(), solid.end(), false);
  EXPECT_EQ(std::find(firstOther, solid.end(), true), solid.end()) << "a solid tile comes after a decoration";
  for (const char* name :
       {"stone", "stone_top", "spikes_up", "water_surface_0", "water_body", "back_brick"}) {
    EXPECT_TRUE(byName.contains(name)) << name;
  }
  const int water = byName["water_body"];
  // Samples the middle of the tile. Tile 10 would be column 2, row 1, so pixel (80, 48). Water
  // must be neither invisible nor fully opaque, while stone below must be fully opaque.
  const std::uint8_t a = sheet.alpha((water % 8) * 32 + 16, (water / 8) * 32 + 16);
  EXPECT_GT(a, 0);
  EXPECT_LT(a, 255);
  const int wall = byName["stone"];
  EXPECT_EQ(sheet.alpha((wall % 8) * 32 + 16, (wall / 8) * 32 + 16), 255);
}

TEST(GeneratedArt, FontsShipWithTheirLicence) {
  for (const char* file : {"fonts/DejaVuSans.ttf", "fonts/DejaVuSans-Bold.ttf", "fonts/LICENSE.txt"}) {
    EXPECT_TRUE(fs::is_regular_file(kAssets / file)) << file;
  }
}

// ---- The prince's animation controller ----------------------------------------------------

const fs::path kController = kAssets / "animations/Prince.json";

// Reads the file anew on each call, so no two callers share a controller. A missing or malformed
// file makes the JSON parser throw, which gtest reports as a failure of the running test.
std::shared_ptr<const AnimatorController> princeController() {
  std::ifstream in(kController);
  return std::make_shared<const AnimatorController>(AnimatorController::fromJson(nlohmann::json::parse(in)));
}

TEST(PrinceAnimation, DeclaresEveryPlayerFlagAndNamesOnlyExistingFrames) {
  const auto controller = princeController();
  for (const char* flag : {"WalkRight", "WalkLeft", "WaterRight", "WaterLeft", "ImmortalRight",
                           "ImmortalLeft", "Jump", "WaterJump", "ImmortalJump", "Water", "Immortal", "Death",
                           "WaterDeath", "DeathWater", "DeathFire", "DeathElec"}) {
    EXPECT_NE(std::find(controller->flags.begin(), controller->flags.end(), flag), controller->flags.end())
        << flag;
  }
  EXPECT_EQ(controller->start, "IdleRight");
  for (const AnimationState& state : controller->states) {
    EXPECT_FALSE(state.frames.empty()) << state.name;
    for (const std::string& frame : state.frames) {
      // Frame names in the controller carry no extension, so it is added here.
      EXPECT_TRUE(fs::is_regular_file(kAssets / (frame + ".png"))) << state.name << ": " << frame;
    }
  }
}

/// The flags as the player sets them: the three families' walk and jump flags always together.
struct Flags {
  // Tests fill this struct by position, for example {0, false, true} for standing in water, so the
  // order of the fields must not change.
  int walk = 0;  // 0 standing, 1 right, -1 left
  bool jump = false;
  bool water = false;
  bool immortal = false;
  std::string death;  // "" alive, else the one death flag set

  // Writes each flag on every call, false ones included, so nothing from the previous combination
  // lingers in the animator.
  void applyTo(Animator& a) const {
    for (const char* f : {"WalkRight", "WaterRight", "ImmortalRight"}) a.SetBool(f, walk == 1);
    for (const char* f : {"WalkLeft", "WaterLeft", "ImmortalLeft"}) a.SetBool(f, walk == -1);
    for (const char* f : {"Jump", "WaterJump", "ImmortalJump"}) a.SetBool(f, jump);
    a.SetBool("Water", water);
    a.SetBool("Immortal", immortal);
    // Sets the one flag whose name equals death and clears the other four. An empty string equals
    // none of them, so a living prince has all five cleared.
    for (const char* f : {"Death", "WaterDeath", "DeathWater", "DeathFire", "DeathElec"})
      a.SetBool(f, death == f);
  }
};

/// What the prince should show for `flags`, facing `right` when no walk flag says otherwise.
std::string expectedState(const Flags& flags, bool right) {
  // The order of the tests is the order of precedence: a death beats all, immortal beats water,
  // and a jump beats walking. Walking left while immortal in water therefore gives "ImmortalLeft",
  // and adding a jump gives "ImmortalJumpLeft".
  if (!flags.death.empty()) return flags.death;
  const std::string family = flags.immortal ? "Immortal" : (flags.water ? "Water" : "");
  const std::string side =
      flags.walk == 1 ? "Right" : (flags.walk == -1 ? "Left" : (right ? "Right" : "Left"));
  if (flags.jump) return family + "Jump" + side;
  // The plain family has the word "Walk" in its state names; the other two have just the side, as
  // in "WaterRight".
  if (flags.walk != 0) return family.empty() ? "Walk" + side : family + side;
  return family + "Idle" + side;
}

struct PrinceFixture {
  test::SceneHarness h{[](Scene& s) {
    auto& o = s.createObject("Prince");
    o.addComponent<SpriteRenderer>();
    o.addComponent<Animator>(princeController());
  }};
  // One frame passes before a test sets any flag, so the first change meets a controller that is
  // already running.
  PrinceFixture() { h.frame(); }
  Animator& animator() { return *h.scene().find("Prince")->getComponent<Animator>(); }
  /// Sets the flags and lets the animator react; returns the state it settles in, or a note that
  /// it did not settle (a state that keeps restarting or flips between two).
  std::string show(const Flags& flags) {
    flags.applyTo(animator());
    h.frame();
    const std::string first = animator().currentState();
    const float before = animator().normalizedTime();
    // Two states that flip each frame can be back at the first one after two frames, so the name
    // alone is not enough. The animation time must also have moved forward, which it has not if
    // the state was entered again.
    h.frames(2);
    if (animator().currentState() != first || animator().normalizedTime() <= before)
      return first + " (unsettled)";
    return first;
  }
};

// Three walks and three on-off flags make 24 combinations, and every ordered pair of them is shown
// to the same prince. State carries over between checks on purpose, because the facing while
// standing depends on what came before.
TEST(PrinceAnimation, EveryLiveFlagCombinationShowsItsFamilyPoseAndFacing) {
  std::vector<Flags> combinations;
  for (const int walk : {0, 1, -1}) {
    for (const bool jump : {false, true}) {
      for (const bool water : {false, true}) {
        for (const bool immortal : {false, true}) combinations.push_back({walk, jump, water, immortal, ""});
      }
    }
  }
  PrinceFixture f;
  bool right = true;  // the controller starts facing right
  const auto check = [&](const Flags& flags) {
    // Updated before the expected name is worked out, and left alone while standing, so it
    // remembers the last direction walked just as the controller should.
    if (flags.walk != 0) right = flags.walk == 1;
    const std::string expected = expectedState(flags, right);
    EXPECT_EQ(f.show(flags), expected) << "walk " << flags.walk << " jump " << flags.jump << " water "
                                       << flags.water << " immortal " << flags.immortal;
  };
  // Every combination after every other one, so each state is left for each other state.
  for (const Flags& a : combinations) {
    for (const Flags& b : combinations) {
      check(a);
      check(b);
    }
  }
}

// The steps build on each other in one scene. The left turn in the first line must survive
// standing, jumping and entering water, until walking right replaces it for the last step.
TEST(PrinceAnimation, StoppingKeepsTheDirectionLastWalked) {
  PrinceFixture f;
  EXPECT_EQ(f.show({-1}), "WalkLeft");
  EXPECT_EQ(f.show({0}), "IdleLeft");
  EXPECT_EQ(f.show({0, true}), "JumpLeft");
  EXPECT_EQ(f.show({0, false, true}), "WaterIdleLeft");
  EXPECT_EQ(f.show({1, false, true}), "WaterRight");
  EXPECT_EQ(f.show({0, false, false, true}), "ImmortalIdleRight");
}

TEST(PrinceAnimation, ADeathWinsOverEverythingAndLastsToTheEnd) {
  for (const char* death : {"Death", "WaterDeath", "DeathWater", "DeathFire", "DeathElec"}) {
    for (const Flags& before :
         {Flags{1}, Flags{-1, true}, Flags{0, false, true}, Flags{1, true, false, true}}) {
      SCOPED_TRACE(death);
      // Each case needs a new prince, since the test expects a death state not to be left again.
      PrinceFixture f;
      f.show(before);
      Flags dying = before;
      dying.death = death;
      EXPECT_EQ(f.show(dying), death);
      // Walking and jumping flags change during the death, but the death animation stays.
      Flags later = dying;
      // A standing prince stays standing, as -0 is 0; there the jump flag supplies the change. The
      // case standing in water becomes jumping out of water with the death flag still set.
      later.walk = -before.walk;
      later.jump = !before.jump;
      later.water = false;
      EXPECT_EQ(f.show(later), death);
      // Runs well on so that the animation can finish; the checks below then show that it neither
      // loops nor hands over to another state.
      f.h.frames(120);
      EXPECT_EQ(f.animator().currentState(), death);
      const auto controller = princeController();
      const AnimationState& state =
          controller->states[static_cast<std::size_t>(controller->stateIndex(death))];
      EXPECT_FALSE(state.loop);
      EXPECT_EQ(f.animator().currentSprite(), state.frames.back()) << "a death holds its last frame";
    }
  }
}

// Sets several death flags at once, which Flags cannot express because it holds a single name, so
// the animator is addressed directly. WaterDeath must win over all the others together; the pairs
// cover some of the ranks below it.
TEST(PrinceAnimation, DeathFlagsHaveAnOrderOfPriority) {
  struct Case {
    std::vector<const char*> set;
    const char* shows;
  };
  const Case cases[] = {
      {{"Death", "WaterDeath"}, "WaterDeath"},  // carrying oxygen decides the picture
      {{"DeathFire", "Death"}, "Death"},
      {{"DeathElec", "DeathWater"}, "DeathWater"},
      {{"DeathElec", "DeathFire"}, "DeathFire"},
      {{"DeathElec", "DeathFire", "DeathWater", "Death", "WaterDeath"}, "WaterDeath"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shows);
    PrinceFixture f;
    // All flags are set before the next frame runs, so the controller has to choose between them
    // and not just keep the first it saw.
    for (const char* flag : c.set) f.animator().SetBool(flag, true);
    f.h.frames(3);
    EXPECT_EQ(f.animator().currentState(), c.shows);
  }
}

// ---- Sound --------------------------------------------------------------------------------

struct ClipSpec {
  // The file name in assets/Sounds without ".wav".
  const char* name;
  double seconds;
  // Chooses the rule for the end of the clip: a loop must join its own beginning, a single sound
  // must fade to near silence.
  bool loops;
};

const ClipSpec kClips[] = {
    {"PrinceWalk", 0.5, true},
    {"WalkInWater", 0.5, false},
    {"RockFall", 0.4, false},
    {"RockMove", 0.6, true},
    {"Rockwrecked", 0.8, false},
    {"Elevator", 0.12, false},
    {"ElevatorRoom", 0.6, false},
    {"electricity On Off", 0.3, false},
    {"electricity sound", 1.0, true},
    {"NormalDeath", 1.2, false},
    {"DeathFire", 1.2, false},
    {"EnterWaterByLegs", 0.5, false},
    {"SuperPower", 1.0, false},
    {"WaterIn", 0.6, false},
    {"WaterOutWithBreath", 0.8, false},
    {"Drawning", 1.5, false},
    {"UnderWater", 2.0, true},
    {"WaterRange", 2.0, true},
    {"Jump", 0.2, false},
    {"Click", 0.07, false},
    {"BackClick", 0.07, false},
    {"Keys", 0.5, false},
    {"Diamond", 0.6, false},
    {"Door", 1.2, false},
    {"Coin", 0.12, false},
    {"MapPaper", 0.45, false},
    {"Saw", 1.0, true},
    {"Flame", 1.5, true},
    {"Treadmill", 1.0, true},
    {"KnightWalk", 0.66, true},
    {"KnightDeath", 1.0, false},
    {"ImmortalRayHum", 2.0, true},
};

// A peak of -3 dB is about 0.708 of full scale; the tolerance allows roughly 0.668 to 0.750. The
// duration may be off by 0.001 s, about 22 samples.
TEST(GeneratedSound, ClipsAre22050HzMono16BitAtAboutMinus3Dbfs) {
  for (const ClipSpec& spec : kClips) {
    SCOPED_TRACE(spec.name);
    const Clip clip = loadClip(kAssets / "Sounds" / (std::string(spec.name) + ".wav"));
    EXPECT_TRUE(clip.pcm);
    EXPECT_EQ(clip.channels, 1);
    EXPECT_EQ(clip.rate, 22050);
    // Asserted before the samples are used, because loadClip reads no other depth. With the check
    // for an empty clip, this keeps the logarithm below from being taken of a peak of 0 for lack
    // of samples.
    ASSERT_EQ(clip.bits, 16);
    ASSERT_FALSE(clip.samples.empty());
    EXPECT_NEAR(clip.seconds(), spec.seconds, 0.001);
    const double peakDb = 20 * std::log10(clip.peak());
    EXPECT_NEAR(peakDb, -3.0, 0.5);
  }
}

TEST(GeneratedSound, ClipsStartAndEndWithoutAClick) {
  for (const ClipSpec& spec : kClips) {
    SCOPED_TRACE(spec.name);
    const Clip clip = loadClip(kAssets / "Sounds" / (std::string(spec.name) + ".wav"));
    // front() and back() need a clip that is not empty.
    ASSERT_GT(clip.samples.size(), 2U);
    const double first = clip.samples.front();
    const double last = clip.samples.back();
    // Of full scale, so a 16-bit sample may be at most 327 away from zero.
    EXPECT_LT(std::abs(first), 0.01) << "the first play starts with a jump";
    if (spec.loops) {
      // The end runs on into the beginning: no bigger step than the sound makes anyway.
      EXPECT_LT(std::abs(last - first), 0.02);
    } else {
      EXPECT_LT(std::abs(last), 0.01);
    }
  }
}

// ---- The generators -----------------------------------------------------------------------

#if defined(ORVANE_MAKE_SPRITES) && defined(ORVANE_MAKE_SOUNDS)

void run(const std::string& tool, const std::string& output) {
  // The quotes keep paths with spaces in one piece when the shell splits the command.
  const std::string command = "\"" + tool + "\" \"" + output + "\"";
  // Leaves this helper alone on failure; the calling test goes on to its own checks.
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// Both tools write into one directory, which then has the same layout as assets/. Comparing file
// by file finds anything changed or not committed; the second half looks the other way and finds
// committed files that the tools no longer produce.
TEST(Generators, ReproduceTheCommittedAssetsExactly) {
  test::TempDirectory out;
  run(ORVANE_MAKE_SPRITES, out.path());
  run(ORVANE_MAKE_SOUNDS, out.path());
  const auto generated = filesUnder(out.path());
  ASSERT_FALSE(generated.empty());
  for (const fs::path& file : generated) {
    SCOPED_TRACE(file.string());
    ASSERT_TRUE(fs::is_regular_file(kAssets / file)) << "generated but not committed";
    // Compares inside EXPECT_TRUE, since EXPECT_EQ would print the binary contents of both files
    // when they differ.
    EXPECT_TRUE(readBytes(kAssets / file) == readBytes(fs::path(out.path()) / file))
        << "differs from assets/";
  }
  // Directories that only the generators write hold nothing stale.
  const std::set<fs::path> made(generated.begin(), generated.end());
  // Directories not named here, such as fonts, may hold files the tools do not make. The paths
  // found are relative to the owned directory, so its name is put back in front before the lookup.
  for (const char* owned :
       {"sprites/prince", "sprites/pickups", "sprites/traps", "sprites/knight", "sprites/knight_red", "Sounds", "icons"}) {
    for (const fs::path& file : filesUnder(kAssets / owned)) {
      EXPECT_TRUE(made.contains(fs::path(owned) / file))
          << owned << "/" << file.string() << " is not generated";
    }
  }
}

TEST(Generators, RejectAnOutputThatCannotBeWritten) {
  test::TempDirectory out;
  // A regular file at the output path means no directory can be made there, so each tool has to
  // report failure through its exit status.
  test::writeFile(out.file("blocked"), "a file where a directory must go");
  for (const char* tool : {ORVANE_MAKE_SPRITES, ORVANE_MAKE_SOUNDS}) {
    // The error message is expected here, so it is kept out of the test output.
    const std::string command = "\"" + std::string(tool) + "\" \"" + out.file("blocked") + "\" 2>/dev/null";
    EXPECT_NE(std::system(command.c_str()), 0) << tool;
  }
}

#else

// Keeps the test's name in a build without the generators, so it shows up as skipped instead of
// vanishing from the results.
TEST(Generators, ReproduceTheCommittedAssetsExactly) { GTEST_SKIP() << "the generators are not built"; }

#endif

}  // namespace
}  // namespace orv
