#include "app/InputScript.h"

#include <charconv>
#include <fstream>
#include <iomanip>
#include <ostream>
#include <sstream>

namespace orv {

namespace {

constexpr const char* kHeader = "orvane-input 1";
// A script longer than this is surely a typo in a frame number (over 12 days of play).
constexpr std::int64_t kMaxFrames = 60ll * 60 * 60 * 24 * 12;

bool readFloat(std::istringstream& words, float& out) {
  std::string w;
  if (!(words >> w)) return false;
  const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
  return ec == std::errc() && end == w.data() + w.size();
}

bool readInt(const std::string& w, std::int64_t& out) {
  const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
  return ec == std::errc() && end == w.data() + w.size();
}

std::string number(float v) {
  std::ostringstream s;
  s << std::setprecision(9) << v;
  return s.str();
}

}  // namespace

InputFrame InputScript::frame(std::int64_t n) const {
  if (n >= 0 && n < length()) return frames[static_cast<std::size_t>(n)];
  InputFrame idle;
  if (!frames.empty()) {
    idle.acceleration = frames.back().acceleration;
    idle.mouseButton = frames.back().mouseButton;
  }
  return idle;
}

std::optional<InputScript> InputScript::parse(std::istream& in, const std::string& name, std::string& error) {
  InputScript script;
  std::string line;
  int lineNo = 0;
  bool headerSeen = false;
  Vec3 tilt;
  bool mouse = false;
  std::int64_t lastFrame = -1;
  auto fail = [&](const std::string& what) {
    error = name + ":" + std::to_string(lineNo) + ": " + what;
    return std::nullopt;
  };
  auto at = [&](std::int64_t n) -> InputFrame& {
    // Tilt and the mouse button hold from the frame that sets them until changed.
    while (script.length() <= n) {
      InputFrame f;
      f.acceleration = tilt;
      f.mouseButton = mouse;
      script.frames.push_back(f);
    }
    return script.frames[static_cast<std::size_t>(n)];
  };
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto first = line.find_first_not_of(" \t");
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
    if (frameWord.size() < 2 || frameWord[0] != '@' || !readInt(frameWord.substr(1), n) || n < 0 || n > kMaxFrames)
      return fail("a line starts with @FRAME, a frame number from 0, not \"" + frameWord + "\"");
    if (n < lastFrame) return fail("frame " + std::to_string(n) + " comes after frame " + std::to_string(lastFrame));
    lastFrame = n;
    if (command == "press" || command == "release") {
      std::string keyWord;
      Key key;
      if (!(words >> keyWord) || !keyFromName(keyWord, key)) return fail("unknown key \"" + keyWord + "\"");
      (command == "press" ? at(n).pressed : at(n).released).push_back(key);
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
      if (words >> std::ws && !words.eof() && (!readFloat(words, t.deltaPosition.x) || !readFloat(words, t.deltaPosition.y)))
        return fail("the touch's movement is dx dy in pixels");
      at(n).touches.push_back(t);
    } else if (command == "tilt") {
      Vec3 a;
      if (!readFloat(words, a.x) || !readFloat(words, a.y) || !readFloat(words, a.z)) return fail("tilt needs x y z in g");
      at(n);
      tilt = a;
      for (std::size_t i = static_cast<std::size_t>(n); i < script.frames.size(); ++i) script.frames[i].acceleration = a;
    } else if (command == "mouse") {
      std::string state;
      words >> state;
      if (state != "down" && state != "up") return fail("mouse is followed by down or up");
      at(n);
      mouse = state == "down";
      for (std::size_t i = static_cast<std::size_t>(n); i < script.frames.size(); ++i) script.frames[i].mouseButton = mouse;
    } else if (command == "click") {
      // Button names may hold spaces: the name is the rest of the line.
      std::string button;
      std::getline(words >> std::ws, button);
      while (!button.empty() && (button.back() == ' ' || button.back() == '\t')) button.pop_back();
      if (button.empty()) return fail("click needs a button name");
      at(n).clicks.push_back(button);
      continue;
    } else if (command == "end") {
      at(n);
      continue;
    } else {
      return fail("unknown command \"" + command + "\"");
    }
    std::string extra;
    if (words >> extra) return fail("unexpected \"" + extra + "\" at the end of the line");
  }
  if (!headerSeen) {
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
  Vec3 tilt;
  bool mouse = false;
  for (std::size_t n = 0; n < frames.size(); ++n) {
    const InputFrame& f = frames[n];
    const std::string at = "@" + std::to_string(n) + " ";
    if (!(f.acceleration == tilt)) {
      tilt = f.acceleration;
      out << at << "tilt " << number(tilt.x) << ' ' << number(tilt.y) << ' ' << number(tilt.z) << '\n';
    }
    if (f.mouseButton != mouse) {
      mouse = f.mouseButton;
      out << at << "mouse " << (mouse ? "down" : "up") << '\n';
    }
    for (Key k : f.pressed) out << at << "press " << keyName(k) << '\n';
    for (Key k : f.released) out << at << "release " << keyName(k) << '\n';
    for (const Touch& t : f.touches)
      out << at << "touch " << t.fingerId << ' ' << number(t.position.x) << ' ' << number(t.position.y) << ' '
          << touchPhaseName(t.phase) << ' ' << number(t.deltaPosition.x) << ' ' << number(t.deltaPosition.y) << '\n';
    for (const std::string& c : f.clicks) out << at << "click " << c << '\n';
  }
  if (!frames.empty()) out << '@' << frames.size() - 1 << " end\n";
}

}  // namespace orv
