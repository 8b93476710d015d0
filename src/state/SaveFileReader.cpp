#include "platform/support/Utf8.h"
#include "state/SaveFileReader.h"

#include <pugixml.hpp>

#include <array>
#include <charconv>
#include <cstring>

#include "platform/support/Files.h"
#include "state/NumberText.h"

namespace orv {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Longest piece of a bad value quoted in a message, so a damaged file cannot flood it.
constexpr std::size_t kQuoteLimit = 40;
// Longest entity name looked for after '&'; anything longer is no reference at all.
constexpr std::size_t kLongestEntity = 12;

// References are decoded here rather than by pugixml, whose C strings would end at "&#x0;".
// Document types are kept so that one declaring entities can be refused, and the file is parsed as a
// fragment so that text after the root element is kept (and refused) instead of dropped.
constexpr unsigned kParseOptions =
    (pugi::parse_default & ~pugi::parse_escapes) | pugi::parse_doctype | pugi::parse_fragment;

bool isXmlWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isXmlWhiteSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isXmlWhiteSpace(text.back())) text.remove_suffix(1);
  return text;
}

std::string quoted(std::string_view text) {
  if (text.size() <= kQuoteLimit) return "'" + std::string(text) + "'";
  return "'" + std::string(text.substr(0, kQuoteLimit)) + "...'";
}

// "line L, column C" of a byte offset; columns count characters, line breaks are LF, CRLF or CR.
std::string lineAndColumn(std::string_view text, std::ptrdiff_t offset) {
  int line = 1;
  int column = 1;
  const std::size_t end =
      std::min(text.size(), static_cast<std::size_t>(std::max<std::ptrdiff_t>(offset, 0)));
  for (std::size_t i = 0; i < end; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\n' || (c == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) {
      ++line;
      column = 1;
    } else if (c != '\r' && (c & 0xC0) != 0x80) {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Appends `raw` to `out` with its entity and character references decoded; gives what is wrong with
// a reference, or an empty string.
std::string decodeReferences(std::string_view raw, std::string& out) {
  std::size_t i = 0;
  while (i < raw.size()) {
    const std::size_t amp = raw.find('&', i);
    out.append(raw.substr(i, amp == std::string_view::npos ? std::string_view::npos : amp - i));
    if (amp == std::string_view::npos) break;
    const std::size_t semicolon = raw.find(';', amp);
    if (semicolon == std::string_view::npos || semicolon - amp - 1 > kLongestEntity) {
      return "a '&' that begins no reference (write '&amp;' for the character itself)";
    }
    const std::string_view name = raw.substr(amp + 1, semicolon - amp - 1);
    if (name == "lt") {
      out += '<';
    } else if (name == "gt") {
      out += '>';
    } else if (name == "amp") {
      out += '&';
    } else if (name == "quot") {
      out += '"';
    } else if (name == "apos") {
      out += '\'';
    } else if (!name.empty() && name.front() == '#') {
      const bool hex = name.size() > 1 && name[1] == 'x';
      const std::string_view digits = name.substr(hex ? 2 : 1);
      std::uint32_t code = 0;
      const auto [end, ec] =
          std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
      const bool isCharacter = !digits.empty() && ec == std::errc{} && end == digits.data() + digits.size() &&
                               code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
      if (!isCharacter) return "the reference '&" + std::string(name) + ";' names no character";
      appendUtf8(out, code);
    } else {
      return "the unknown entity '&" + std::string(name) + ";'";
    }
    i = semicolon + 1;
  }
  return {};
}

// A UTF-16 file (what some editors save as "Unicode") begins with its byte-order mark, or has a NUL
// byte beside every ASCII character of its start.
bool isUtf16(std::string_view text) {
  if (text.substr(0, 2) == "\xFF\xFE" || text.substr(0, 2) == "\xFE\xFF") return true;
  if (text.size() < 4) return false;
  const bool littleEndian = text[0] != '\0' && text[1] == '\0' && text[2] != '\0' && text[3] == '\0';
  const bool bigEndian = text[0] == '\0' && text[1] != '\0' && text[2] == '\0' && text[3] != '\0';
  return littleEndian || bigEndian;
}

pugi::xml_node lastChildNamed(pugi::xml_node parent, const char* name) {
  pugi::xml_node found;
  for (const pugi::xml_node child : parent.children(name)) found = child;
  return found;
}

constexpr std::size_t kFieldCount = std::tuple_size_v<decltype(GameData::fields())>;

// The elements of the record's fields among the children of <GameData>, found in one walk over
// them; when a field's element appears twice the last one counts. Files list the fields in the
// record's order, so the field after the one just found is tried first.
std::array<pugi::xml_node, kFieldCount> fieldElements(pugi::xml_node root) {
  static const std::array<std::string_view, kFieldCount> names = [] {
    std::array<std::string_view, kFieldCount> n;
    std::size_t i = 0;
    const GameData record;
    GameData::visitFields(record, [&](const char* name, const auto&) { n[i++] = name; });
    return n;
  }();
  std::array<pugi::xml_node, kFieldCount> elements;
  std::size_t next = 0;
  for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    const std::string_view name = child.name();
    for (std::size_t tried = 0; tried < kFieldCount; ++tried) {
      const std::size_t i = (next + tried) % kFieldCount;
      if (names[i] != name) continue;
      elements[i] = child;
      next = i + 1;
      break;
    }
  }
  return elements;
}

// Fills a record from the children of <GameData>, stopping at the first value it cannot take.
class RecordReader {
 public:
  explicit RecordReader(std::string_view text) : text_(text) {}

  std::string read(pugi::xml_node root, GameData& record) {
    const std::array<pugi::xml_node, kFieldCount> elements = fieldElements(root);
    std::size_t i = 0;
    GameData::visitFields(record, [&](const char*, auto& field) {
      const pugi::xml_node element = elements[i++];
      if (error_.empty() && element) readValue(element, field);
    });
    return error_;
  }

 private:
  std::string where(pugi::xml_node node) const {
    return "<" + std::string(node.name()) + "> at " + lineAndColumn(text_, node.offset_debug() - 1);
  }

  void fail(pugi::xml_node element, const std::string& problem) {
    error_ = where(element) + " holds " + problem + ".";
  }

  bool readText(pugi::xml_node element, std::string& out) {
    out.clear();
    for (const pugi::xml_node child : element.children()) {
      if (child.type() == pugi::node_pcdata) {
        if (std::string problem = decodeReferences(child.value(), out); !problem.empty()) {
          fail(element, problem);
          return false;
        }
      } else if (child.type() == pugi::node_cdata) {
        out += child.value();
      } else if (child.type() == pugi::node_element) {
        fail(element, "the element <" + std::string(child.name()) + "> where a value belongs");
        return false;
      }
    }
    return true;
  }

  // The text of a value element as a view: a lone run of text without references (as every number
  // and flag the game writes is) is taken where it stands, anything else is decoded into `scratch_`.
  bool valueText(pugi::xml_node element, std::string_view& text) {
    const pugi::xml_node first = element.first_child();
    if (!first) {
      text = {};
      return true;
    }
    if (first.type() == pugi::node_pcdata && !first.next_sibling() && !std::strchr(first.value(), '&')) {
      text = first.value();
      return true;
    }
    if (!readText(element, scratch_)) return false;
    text = scratch_;
    return true;
  }

  void readValue(pugi::xml_node element, bool& value) {
    std::string_view text;
    if (!valueText(element, text)) return;
    const std::string_view word = trimmed(text);
    if (word == "true" || word == "1") {
      value = true;
    } else if (word == "false" || word == "0") {
      value = false;
    } else {
      fail(element, quoted(word) + ", which is not true, false, 1 or 0");
    }
  }

  void readValue(pugi::xml_node element, int& value) {
    std::string_view text;
    if (!valueText(element, text)) return;
    const std::string_view word = trimmed(text);
    const ParsedNumber<std::int32_t> number = parseInt32(word);
    if (number) {
      value = number.value;
    } else if (number.problem == ParsedNumber<std::int32_t>::Problem::OutOfRange) {
      fail(element, quoted(word) + ", which does not fit in a 32-bit integer");
    } else {
      fail(element, quoted(word) + ", which is not a whole number");
    }
  }

  void readValue(pugi::xml_node element, float& value) {
    std::string_view text;
    if (!valueText(element, text)) return;
    const std::string_view word = trimmed(text);
    const ParsedNumber<float> number = parseFloat(word);
    if (number) {
      value = number.value;
    } else if (number.problem == ParsedNumber<float>::Problem::OutOfRange) {
      fail(element, quoted(word) + ", which is too large for a 32-bit float");
    } else {
      fail(element, quoted(word) + ", which is not a number");
    }
  }

  void readValue(pugi::xml_node element, std::string& value) { readText(element, value); }

  void readValue(pugi::xml_node element, NameList& names) {
    names.clear();
    for (const pugi::xml_node child : element.children("string")) {
      std::string name;
      if (!readText(child, name)) return;
      names.push_back(std::move(name));
    }
  }

  void readValue(pugi::xml_node element, Vec3& position) {
    const std::pair<const char*, float*> components[] = {
        {"x", &position.x}, {"y", &position.y}, {"z", &position.z}};
    for (const auto& [name, component] : components) {
      if (!error_.empty()) return;
      if (const pugi::xml_node child = lastChildNamed(element, name)) readValue(child, *component);
    }
  }

  // The record keeps exactly one entry per room: entries past the last room are read and dropped,
  // rooms the file does not reach stay 0.
  void readValue(pugi::xml_node element, RoomArray& rooms) {
    rooms.fill(0);
    std::size_t index = 0;
    for (const pugi::xml_node child : element.children("int")) {
      int entry = 0;
      readValue(child, entry);
      if (!error_.empty()) return;
      if (index < rooms.size()) rooms[index] = entry;
      ++index;
    }
  }

  std::string_view text_;
  std::string error_;
  std::string scratch_;
};

// The document around the record: no entities, one root element, that one <GameData>, and no text
// beside it (the parse keeps such text, as a fragment, so that it can be refused here).
std::string checkDocument(const pugi::xml_document& document, std::string_view text, pugi::xml_node& root) {
  const auto elementAt = [&](pugi::xml_node element) {
    return lineAndColumn(text, element.offset_debug() - 1);
  };
  std::string problem;
  for (const pugi::xml_node node : document.children()) {
    if (node.type() == pugi::node_doctype && std::strstr(node.value(), "<!ENTITY") != nullptr) {
      return "the document type at " + lineAndColumn(text, node.offset_debug()) +
             " declares entities, which save files never use and which are not expanded.";
    }
    if (!problem.empty()) continue;
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
      const std::string_view value = node.value();
      const std::size_t visible = std::min(value.size(), value.find_first_not_of(" \t\n\r"));
      problem = "there is text outside the root element at " +
                lineAndColumn(text, node.offset_debug() + static_cast<std::ptrdiff_t>(visible)) + ".";
    } else if (node.type() == pugi::node_element && root) {
      problem = "a second root element <" + std::string(node.name()) + "> follows <GameData> at " +
                elementAt(node) + ".";
    } else if (node.type() == pugi::node_element) {
      root = node;
    }
  }
  if (!root) return "the file holds no XML element.";
  if (!problem.empty()) return problem;
  if (std::string_view(root.name()) != "GameData") {
    return "the root element is <" + std::string(root.name()) + "> at " + elementAt(root) +
           ", not <GameData>.";
  }
  return {};
}

}  // namespace

SaveReadResult readSaveText(std::string_view text) {
  SaveReadResult result;
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  if (trimmed(text).empty()) {
    result.error = text.empty() ? "the file is empty." : "the file holds only white space.";
    return result;
  }
  if (isUtf16(text)) {
    result.error = "the file is in UTF-16, not in UTF-8 text as save files are (save it again as UTF-8).";
    return result;
  }
  if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
    result.error = "the file is damaged: it holds a NUL byte at " +
                   lineAndColumn(text, static_cast<std::ptrdiff_t>(nul)) + ".";
    return result;
  }

  pugi::xml_document document;
  const pugi::xml_parse_result parsed =
      document.load_buffer(text.data(), text.size(), kParseOptions, pugi::encoding_utf8);
  if (!parsed) {
    const std::string at = lineAndColumn(text, parsed.offset);
    if (text.find("</GameData>") == std::string_view::npos) {
      result.error = "the file ends before </GameData>, so it is cut short or broken: " +
                     std::string(parsed.description()) + " at " + at + ".";
    } else {
      result.error =
          "the file is not well-formed XML: " + std::string(parsed.description()) + " at " + at + ".";
    }
    return result;
  }

  pugi::xml_node root;
  result.error = checkDocument(document, text, root);
  if (result.ok()) result.error = RecordReader(text).read(root, result.record);
  return result;
}

SaveReadResult readSaveFile(const std::string& path) {
  std::string text;
  if (const FileStatus read = readWholeFile(path, text); !read) {
    SaveReadResult result;
    result.error = read.message() + ".";
    return result;
  }
  SaveReadResult result = readSaveText(text);
  if (!result.ok()) result.error = path + ": " + result.error;
  return result;
}

}  // namespace orv
