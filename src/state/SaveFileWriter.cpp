#include "state/SaveFileWriter.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string_view>

#include "state/NumberText.h"

namespace orv {

namespace {

bool isXmlWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

void appendReference(std::string& out, unsigned code) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "&#x%X;", code);
  out += buffer;
}

// Appends the text as element content. Besides the three escapes, some characters must travel as
// character references to come back unchanged: XML readers turn a raw carriage return into a line
// feed and drop text that is only white space, which every reader keeps as references. NUL, the
// other control characters below U+0020 (tab and line feed aside), U+FFFE and U+FFFF have no form
// at all in XML 1.0; written as references, the game's own reader gives them back, while strict
// XML 1.0 readers refuse the file.
void appendText(std::string& out, std::string_view text) {
  if (std::all_of(text.begin(), text.end(), isXmlWhiteSpace)) {
    for (const char c : text) appendReference(out, static_cast<unsigned char>(c));
    return;
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    const bool nonCharacter = c == 0xEF && i + 2 < text.size() &&
                              static_cast<unsigned char>(text[i + 1]) == 0xBF &&
                              (static_cast<unsigned char>(text[i + 2]) & 0xFE) == 0xBE;
    if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else if (c < 0x20 && c != '\t' && c != '\n') {
      appendReference(out, c);
    } else if (nonCharacter) {
      appendReference(out, 0xFFFE | (static_cast<unsigned char>(text[i + 2]) & 1u));
      i += 2;
    } else {
      out += static_cast<char>(c);
    }
  }
}

// The file is written straight into one string, laid out as an indenting XML serialiser lays it
// out: two spaces a level, a value on its element's line, an element without content as "<name />".
// Building a document first and then serialising it cost most of a save's time.
class SaveText {
 public:
  explicit SaveText(std::string& out) : out_(out) {}

  void write(int depth, const char* name, bool value) { leaf(depth, name, value ? "true" : "false"); }

  void write(int depth, const char* name, int value) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    leaf(depth, name, std::string_view(digits, static_cast<std::size_t>(end - digits)));
  }

  void write(int depth, const char* name, float value) { leaf(depth, name, formatFloat(value)); }

  void write(int depth, const char* name, const std::string& value) {
    if (value.empty()) return empty(depth, name);
    openTag(depth, name);
    appendText(out_, value);
    closeTag(name);
  }

  void write(int depth, const char* name, const NameList& names) {
    if (names.empty()) return empty(depth, name);
    openBlock(depth, name);
    for (const std::string& entry : names) write(depth + 1, "string", entry);
    closeBlock(depth, name);
  }

  void write(int depth, const char* name, const Vec3& position) {
    openBlock(depth, name);
    write(depth + 1, "x", position.x);
    write(depth + 1, "y", position.y);
    write(depth + 1, "z", position.z);
    closeBlock(depth, name);
  }

  void write(int depth, const char* name, const RoomArray& rooms) {
    if (rooms.empty()) return empty(depth, name);
    openBlock(depth, name);
    for (const int room : rooms) write(depth + 1, "int", room);
    closeBlock(depth, name);
  }

 private:
  void indent(int depth) { out_.append(2 * static_cast<std::size_t>(depth), ' '); }

  void openTag(int depth, const char* name) {
    indent(depth);
    out_ += '<';
    out_ += name;
    out_ += '>';
  }

  void closeTag(const char* name) {
    out_ += "</";
    out_ += name;
    out_ += ">\n";
  }

  void leaf(int depth, const char* name, std::string_view text) {
    openTag(depth, name);
    out_ += text;
    closeTag(name);
  }

  void empty(int depth, const char* name) {
    indent(depth);
    out_ += '<';
    out_ += name;
    out_ += " />\n";
  }

  void openBlock(int depth, const char* name) {
    openTag(depth, name);
    out_ += '\n';
  }

  void closeBlock(int depth, const char* name) {
    indent(depth);
    closeTag(name);
  }

  std::string& out_;
};

// About the size of a mid-game save, so that writing one grows the string rarely.
constexpr std::size_t kTypicalSaveSize = 4096;

}  // namespace

std::string writeSaveText(const GameData& record) {
  std::string text;
  text.reserve(kTypicalSaveSize);
  text +=
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<GameData xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
      "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n";
  SaveText out(text);
  GameData::visitFields(record, [&](const char* name, const auto& field) { out.write(1, name, field); });
  text += "</GameData>\n";
  return text;
}

FileStatus writeSaveFile(const std::string& path, const GameData& record, const std::string& safetyCopy) {
  return writeFileAtomically(path, writeSaveText(record), safetyCopy);
}

}  // namespace orv
