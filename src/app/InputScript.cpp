/*
 * Turns an input script from text into a sparse list of per-frame events and back. `parse` and
 * `append` add events through `at`, which copies the tilt and mouse button forward from the event
 * before, so `frame` can answer for a gap by looking at one event. `write` relies on the same
 * carrying and prints tilt and mouse only where they change. `at` compares with the last event
 * alone, so frames must reach it in order.
 */
#include "app/InputScript.h"

#include <algorithm>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iomanip>
#include <ostream>
#include <sstream>

#include "app/RunOptions.h"

namespace orv {

namespace {

// Matched to the end of the line when read, so blanks before it pass but blanks after it do not.
constexpr const char* kHeader = "orvane-input 1";

// A bad word as a message quotes it: cut short, so that a long one cannot flood the message.
std::string quotedWord(const std::string& word) { return word.size() <= 40 ? word : word.substr(0, 40) + "..."; }

// A finite number: a NaN or an infinity in a tilt or a touch would run through the physics.
bool readFloat(std::istringstream& words, float& out) {
  std::string w;
  if (!(words >> w)) return false;
  // The number must use up the whole word, so `1.5x` fails instead of being read as 1.5.
  const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
  return ec == std::errc() && end == w.data() + w.size() && std::isfinite(out);
}

bool readInt(const std::string& w, std::int64_t& out) {
  // An empty word, or a number too large for 64 bits, comes back as an error code and so gives
  // false.
  const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
  return ec == std::errc() && end == w.data() + w.size();
}

std::string number(float v) {
  std::ostringstream s;
  // Nine significant digits are enough for any finite 32-bit float to read back as the same value.
  s << std::setprecision(9) << v;
  return s.str();
}

}  // namespace

InputFrame InputScript::frame(std::int64_t n) const {
  // Finds the first event after frame n, so the one before it is the latest at or before n. With
  // events at 0 and 10, frame 4 finds 10 and steps back to 0.
  const auto after = std::upper_bound(events_.begin(), events_.end(), n,
                                      [](std::int64_t frame, const auto& event) { return frame < event.first; });
  // No event at or before n: nothing has been set yet, and stepping back would leave the list.
  if (after == events_.begin()) return {};
  const auto& [frame, input] = *std::prev(after);
  if (frame == n) return input;
  // A gap repeats only what is held. Copying the whole event would repeat its presses, touches and
  // clicks on each frame of the gap.
  InputFrame idle;
  idle.acceleration = input.acceleration;
  idle.mouseButton = input.mouseButton;
  return idle;
}

InputFrame& InputScript::at(std::int64_t n) {
  length_ = std::max(length_, n + 1);
  // Commands for the same frame share one event. A frame earlier than the last would be added out
  // of order and break the binary search in `frame`.
  if (events_.empty() || events_.back().first != n) {
    // Tilt and the mouse button hold from the frame that sets them until changed.
    InputFrame held;
    if (!events_.empty()) {
      held.acceleration = events_.back().second.acceleration;
      held.mouseButton = events_.back().second.mouseButton;
    }
    events_.emplace_back(n, std::move(held));
  }
  // The reference holds only until the next event is added, which may move the vector's storage.
  return events_.back().second;
}

void InputScript::append(const InputFrame& input) {
  // `length_` lies past the last event, so this gives just the tilt and mouse button held so far.
  const InputFrame held = frame(length_);
  const bool quiet = input.pressed.empty() && input.released.empty() && input.touches.empty() &&
                     input.clicks.empty() && input.acceleration == held.acceleration &&
                     input.mouseButton == held.mouseButton;
  // A frame that changes nothing adds no event, so a long idle stretch of a recording costs only
  // the count.
  if (quiet) {
    ++length_;
    return;
  }
  // `at` raises the length by one here; the state it carried forward is replaced whole, since
  // `input` brings its own tilt and mouse button.
  at(length_) = input;
}

std::optional<InputScript> InputScript::parse(std::istream& in, const std::string& name, std::string& error) {
  InputScript script;
  std::string line;
  int lineNo = 0;
  bool headerSeen = false;
  std::int64_t lastFrame = -1;
  auto fail = [&](const std::string& what) {
    error = name + ":" + std::to_string(lineNo) + ": " + what;
    return std::nullopt;
  };
  while (std::getline(in, line)) {
    ++lineNo;
    // Lines may end in CR LF: one carriage return at the end is dropped, and another anywhere is
    // refused below.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A script is text: a control character (a stray carriage return, a NUL) would not survive
    // being written back, in a button name least of all.
    if (const auto control = std::find_if(line.begin(), line.end(),
                                          [](char c) { return (static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F; });
        control != line.end()) {
      char code[8];
      std::snprintf(code, sizeof code, "0x%02X", static_cast<unsigned>(static_cast<unsigned char>(*control)));
      return fail(std::string("the line holds the control character ") + code + "; a script is plain text");
    }
    const auto first = line.find_first_not_of(" \t");
    // Blank lines and comments are skipped before the header check, so they may stand above the
    // header.
    if (first == std::string::npos || line[first] == '#') continue;
    if (!headerSeen) {
      if (line.substr(first) != kHeader) return fail(std::string("expected the first line \"") + kHeader + "\"");
      headerSeen = true;
      continue;
    }
    std::istringstream words(line);
    std::string frameWord, command;
    words >> frameWord >> command;
    std::int64_t n = 0;
    if (frameWord.size() < 2 || frameWord[0] != '@' || !readInt(frameWord.substr(1), n) || n < 0 || n > kMaxRunFrames)
      return fail("a line starts with @FRAME, a frame number from 0 to " + std::to_string(kMaxRunFrames) + ", not \"" +
                  quotedWord(frameWord) + "\"");
    // The same frame may come again, which is how one frame gets several commands; only going back
    // is refused.
    if (n < lastFrame) return fail("frame " + std::to_string(n) + " comes after frame " + std::to_string(lastFrame));
    lastFrame = n;
    if (command == "press" || command == "release") {
      std::string keyWord;
      Key key;
      if (!(words >> keyWord) || !keyFromName(keyWord, key)) return fail("unknown key \"" + keyWord + "\"");
      InputFrame& input = script.at(n);
      (command == "press" ? input.pressed : input.released).push_back(key);
    } else if (command == "touch") {
      Touch t;
      std::string idWord, phaseWord;
      std::int64_t id = 0;
      if (!(words >> idWord) || !readInt(idWord, id) || id < 0 || id > 1000) return fail("touch needs a finger number");
      t.fingerId = static_cast<int>(id);
      if (!readFloat(words, t.position.x) || !readFloat(words, t.position.y))
        return fail("touch needs the position x y in pixels");
      if (!(words >> phaseWord) || !touchPhaseFromName(phaseWord, t.phase))
        return fail("unknown touch phase \"" + phaseWord + "\" (began, moved, stationary, ended, canceled)");
      // The movement is optional: when nothing but blanks is left, the test stops before reading
      // and the touch keeps its initial movement. Once a word is there, both numbers are needed.
      if (words >> std::ws && !words.eof() && (!readFloat(words, t.deltaPosition.x) || !readFloat(words, t.deltaPosition.y)))
        return fail("the touch's movement is dx dy in pixels");
      script.at(n).touches.push_back(t);
    } else if (command == "tilt") {
      Vec3 a;
      if (!readFloat(words, a.x) || !readFloat(words, a.y) || !readFloat(words, a.z)) return fail("tilt needs x y z in g");
      script.at(n).acceleration = a;
    } else if (command == "mouse") {
      std::string state;
      words >> state;
      if (state != "down" && state != "up") return fail("mouse is followed by down or up");
      script.at(n).mouseButton = state == "down";
    } else if (command == "click") {
      // Button names may hold spaces: the name is the rest of the line.
      std::string button;
      std::getline(words >> std::ws, button);
      while (!button.empty() && (button.back() == ' ' || button.back() == '\t')) button.pop_back();
      if (button.empty()) return fail("click needs a button name");
      script.at(n).clicks.push_back(button);
      // The name has taken the rest of the line, so there is nothing left for the check on extra
      // words.
      continue;
    } else if (command == "end") {
      // Adds no event: `@9 end` makes the length 10, which keeps idle frames after the last event.
      script.length_ = std::max(script.length_, n + 1);
      continue;
    } else {
      return fail("unknown command \"" + command + "\"");
    }
    std::string extra;
    if (words >> extra) return fail("unexpected \"" + extra + "\" at the end of the line");
  }
  if (!headerSeen) {
    // The count stands at the last line read, or 0 for an empty file, while the message is about
    // the first.
    lineNo = 1;
    return fail(std::string("not an input script: the first line must be \"") + kHeader + "\"");
  }
  return script;
}

std::optional<InputScript> InputScript::load(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot be opened";
    return std::nullopt;
  }
  return parse(in, path, error);
}

void InputScript::write(std::ostream& out) const {
  out << kHeader << '\n';
  // The tilt and mouse button as a reader would hold them so far; a line is written only when an
  // event differs.
  Vec3 tilt;
  bool mouse = false;
  for (const auto& [n, f] : events_) {
    const std::string at = "@" + std::to_string(n) + " ";
    if (!(f.acceleration == tilt)) {
      tilt = f.acceleration;
      out << at << "tilt " << number(tilt.x) << ' ' << number(tilt.y) << ' ' << number(tilt.z) << '\n';
    }
    if (f.mouseButton != mouse) {
      mouse = f.mouseButton;
      out << at << "mouse " << (mouse ? "down" : "up") << '\n';
    }
    // Order is kept within each kind of input but not between kinds, as an `InputFrame` keeps them
    // in separate lists.
    for (Key k : f.pressed) out << at << "press " << keyName(k) << '\n';
    for (Key k : f.released) out << at << "release " << keyName(k) << '\n';
    for (const Touch& t : f.touches)
      out << at << "touch " << t.fingerId << ' ' << number(t.position.x) << ' ' << number(t.position.y) << ' '
          << touchPhaseName(t.phase) << ' ' << number(t.deltaPosition.x) << ' ' << number(t.deltaPosition.y) << '\n';
    for (const std::string& c : f.clicks) out << at << "click " << c << '\n';
  }
  // Restores the length when idle frames follow the last event: length 10 is written as `@9 end`.
  // An empty script is the header alone.
  if (length_ > 0) out << '@' << length_ - 1 << " end\n";
}

}  // namespace orv
