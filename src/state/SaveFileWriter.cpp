#include "state/SaveFileWriter.h"

#include <pugixml.hpp>

#include <algorithm>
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

// The text as element content. Besides the three escapes, some characters must travel as character
// references to come back unchanged: XML readers turn a raw carriage return into a line feed and
// drop text that is only white space, and XML 1.0 has no raw form for NUL, the other control
// characters below U+0020 (tab and line feed aside), U+FFFE and U+FFFF.
std::string encodeText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  if (std::all_of(text.begin(), text.end(), isXmlWhiteSpace)) {
    for (const char c : text) appendReference(out, static_cast<unsigned char>(c));
    return out;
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
  return out;
}

void setText(pugi::xml_node element, const std::string& text) {
  if (!text.empty()) element.append_child(pugi::node_pcdata).set_value(text.c_str());
}

void writeValue(pugi::xml_node element, bool value) { setText(element, value ? "true" : "false"); }
void writeValue(pugi::xml_node element, int value) { setText(element, std::to_string(value)); }
void writeValue(pugi::xml_node element, float value) { setText(element, formatFloat(value)); }
void writeValue(pugi::xml_node element, const std::string& value) { setText(element, encodeText(value)); }

void writeValue(pugi::xml_node element, const NameList& names) {
  for (const std::string& name : names) writeValue(element.append_child("string"), name);
}

void writeValue(pugi::xml_node element, const Vec3& position) {
  writeValue(element.append_child("x"), position.x);
  writeValue(element.append_child("y"), position.y);
  writeValue(element.append_child("z"), position.z);
}

void writeValue(pugi::xml_node element, const RoomArray& rooms) {
  for (const int room : rooms) writeValue(element.append_child("int"), room);
}

class StringSink : public pugi::xml_writer {
 public:
  explicit StringSink(std::string& out) : out_(out) {}
  void write(const void* data, std::size_t size) override {
    out_.append(static_cast<const char*>(data), size);
  }

 private:
  std::string& out_;
};

}  // namespace

std::string writeSaveText(const GameData& record) {
  pugi::xml_document document;
  pugi::xml_node declaration = document.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "utf-8";

  pugi::xml_node root = document.append_child("GameData");
  root.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
  root.append_attribute("xmlns:xsd") = "http://www.w3.org/2001/XMLSchema";
  GameData::visitFields(
      record, [&](const char* name, const auto& field) { writeValue(root.append_child(name), field); });

  // The text is escaped above (pugixml's own escaping would leave carriage returns raw).
  std::string text;
  StringSink sink(text);
  document.save(sink, "  ", pugi::format_indent | pugi::format_no_escapes, pugi::encoding_utf8);
  return text;
}

FileStatus writeSaveFile(const std::string& path, const GameData& record) {
  return writeFileAtomically(path, writeSaveText(record));
}

}  // namespace orv
