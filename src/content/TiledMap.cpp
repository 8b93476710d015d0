/*
 * Turns a Tiled map and its tilesets into plain structs, or throws a ContentError at the first
 * thing a room cannot use. readTiledMap drives it: it loads the map through XmlFile, checks the
 * root element, then walks the root's children in document order and hands them to readTileset,
 * readTileLayer and readObject. That order matters, because layers and objects look up their tile
 * numbers with tilesetOf among the tilesets gathered so far, so a tileset has to stand before the
 * layers that use it. XmlFile keeps the raw text beside the parsed document, so that a problem can
 * be traced to its line.
 */
#include "content/TiledMap.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <pugixml.hpp>

#include "content/ContentError.h"
#include "platform/support/Files.h"
#include "platform/support/Utf8.h"

namespace orv {

namespace {

// The top four bits of a tile number. What they leave free, ~kFlipFlags = 0x0FFFFFFF = 268435455,
// is the largest number a plain tile can have.
constexpr unsigned kFlipFlags = 0xF0000000u;

/// One XML file with what it takes to say where in it something is wrong.
class XmlFile {
 public:
  // `missing` is the message for a file that does not exist; one that exists but cannot be read
  // gets the reader's own message. Every failure throws, so an XmlFile that has been constructed
  // holds a parsed document.
  explicit XmlFile(std::filesystem::path file, const std::string& missing) : path_(std::move(file)) {
    if (const FileStatus read = readWholeFile(path_.string(), text_); !read)
      throw ContentError(path_.string(), "", fileExists(path_.string()) ? read.message() : missing);
    // Tiled writes UTF-8; other bytes would reach names, properties and messages unchecked.
    if (const std::size_t bad = firstInvalidUtf8(text_); bad != std::string::npos)
      throw ContentError(path_.string(), "line " + std::to_string(lineAt(bad)),
                         "the file is not UTF-8 text (save it again from Tiled)");
    // The encoding is fixed to UTF-8, so the parser converts nothing and its offsets count bytes
    // of text_, which is what lineAt needs. load_buffer works on a copy and leaves text_ as it was
    // read.
    const pugi::xml_parse_result result =
        doc_.load_buffer(text_.data(), text_.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) {
      // A file that ends inside an element, or before its elements are closed, was cut short.
      const auto at = static_cast<std::size_t>(result.offset);
      // Three signs of a cut file: the error sits on the last byte or past it, a closing tag does
      // not match the element that is open, or no '>' follows the error, so the tag there never
      // ends. Any other error is reported as malformed XML.
      const bool cut = at + 1 >= text_.size() || result.status == pugi::status_end_element_mismatch ||
                       text_.find('>', at) == std::string::npos;
      throw ContentError(path_.string(), "line " + std::to_string(lineAt(static_cast<std::size_t>(result.offset))),
                         std::string(cut ? "the file is cut or an element is not closed (" : "malformed XML (") +
                             result.description() + ")");
    }
  }

  const pugi::xml_document& doc() const { return doc_; }
  const std::filesystem::path& path() const { return path_; }
  std::string file() const { return path_.string(); }

  // Gives 0 when pugixml cannot tell where the node stands, for example for an empty node.
  int line(const pugi::xml_node& node) const {
    const std::ptrdiff_t at = node.offset_debug();
    return at < 0 ? 0 : lineAt(static_cast<std::size_t>(at));
  }
  // Counts the newlines before the offset and adds one, so the first line is 1: in "a\nb", offset
  // 0 gives 1 and offset 2 gives 2. An offset past the end counts as the end. Each call scans from
  // the start of the text.
  int lineAt(std::size_t offset) const {
    offset = std::min(offset, text_.size());
    return 1 + static_cast<int>(std::count(text_.begin(), text_.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
  }

  // Never returns, and callers build on that: the code after a failed check may take the value as
  // good.
  [[noreturn]] void fail(const pugi::xml_node& node, const std::string& problem) const {
    throw ContentError(file(), "line " + std::to_string(line(node)), problem);
  }
  // For problems that have no node to point at: a missing root element, or an entry inside a
  // layer's CSV text.
  [[noreturn]] void failAt(int line, const std::string& problem) const {
    throw ContentError(file(), "line " + std::to_string(line), problem);
  }

  /// A required whole-number attribute.
  int integer(const pugi::xml_node& node, const char* name) const {
    const pugi::xml_attribute a = node.attribute(name);
    if (!a) fail(node, "<" + std::string(node.name()) + "> needs the attribute " + name);
    return integerOf(node, name, a.value());
  }
  // The fallback stands in for an absent attribute only. One that is present but empty or not a
  // number still fails.
  int integer(const pugi::xml_node& node, const char* name, int fallback) const {
    const pugi::xml_attribute a = node.attribute(name);
    return a ? integerOf(node, name, a.value()) : fallback;
  }
  /// A number attribute; positions, sizes and offsets beyond kLargestNumber pixels are refused, so
  /// that every one converts to a float in world units.
  double number(const pugi::xml_node& node, const char* name, double fallback) const {
    const pugi::xml_attribute a = node.attribute(name);
    if (!a) return fallback;
    double v = 0.0;
    if (!parseDouble(a.value(), v))
      fail(node, std::string("attribute ") + name + "=\"" + a.value() + "\" is not a number");
    // The limit itself is allowed: 1000000 and -1000000 pass, 1000000.5 does not.
    if (std::fabs(v) > kLargestNumber)
      fail(node, std::string("attribute ") + name + "=\"" + a.value() + "\" is out of range (at most " +
                     std::to_string(static_cast<long>(kLargestNumber)) + " either way)");
    return v;
  }
  /// A tile number attribute: a whole number from 0 to 4294967295, flip flags included.
  unsigned tileNumber(const pugi::xml_node& node, const char* name) const {
    // An absent attribute reads as empty text, which from_chars refuses, so it fails like a bad
    // number.
    const std::string text = node.attribute(name).value();
    std::uint32_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // Both tests are needed: ec catches text that does not start with a digit and numbers too
    // large for 32 bits, such as 4294967296, while `end` catches leftovers, as in "12abc", where
    // parsing stops at the 'a'.
    if (ec != std::errc() || end != text.data() + text.size())
      fail(node, std::string("attribute ") + name + "=\"" + text + "\" is not a tile number (0 to 4294967295)");
    return v;
  }

  // True only if the whole text is one finite number. strtod also accepts "inf" and "nan" and
  // turns "1e999" into infinity; isfinite refuses all three. `out` may have been overwritten even
  // when the result is false.
  static bool parseDouble(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(out);
  }

  static constexpr double kLargestNumber = 1e6;

 private:
  // Takes plain decimal digits with an optional minus sign. "12.0", "+5" and " 7" are refused, as
  // is a number that does not fit an int.
  int integerOf(const pugi::xml_node& node, const char* name, const std::string& text) const {
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size())
      fail(node, std::string("attribute ") + name + "=\"" + text + "\" is not a whole number");
    return v;
  }

  std::filesystem::path path_;
  // The file's bytes as they were read. Line numbers are counted in this text, so it must not
  // change after parsing.
  std::string text_;
  pugi::xml_document doc_;
};

// An owner without <properties> gives an empty list: pugixml returns an empty node, which has no
// children to loop over. The order of the file is kept.
std::vector<TiledProperty> readProperties(const XmlFile& xml, const pugi::xml_node& owner) {
  std::vector<TiledProperty> out;
  const pugi::xml_node props = owner.child("properties");
  for (const pugi::xml_node& p : props.children()) {
    if (std::string(p.name()) != "property") continue;
    TiledProperty prop;
    prop.name = p.attribute("name").value();
    prop.line = xml.line(p);
    if (prop.name.empty()) xml.fail(p, "a custom property without a name");
    const std::string type = p.attribute("type").value();
    // Tiled writes a string that contains line breaks as the element's text instead of a `value`
    // attribute, so the text is the second place to look.
    const std::string text =
        p.attribute("value") ? std::string(p.attribute("value").value()) : std::string(p.text().get());
    if (p.attribute("propertytype"))
      xml.fail(p, "property \"" + prop.name + "\" has a custom type (\"" + p.attribute("propertytype").value() +
                      "\"); the game reads bool, int, float and string properties");
    // Tiled leaves the type out for strings, so an empty type means string. A file property keeps
    // its path exactly as written, not resolved against the map's folder.
    if (type.empty() || type == "string" || type == "file") {
      prop.value = text;
    } else if (type == "bool") {
      if (text != "true" && text != "false")
        xml.fail(p, "property \"" + prop.name + "\" is a bool but its value is \"" + text + "\"");
      // The comparison stores a JSON bool, not the text, so the value keeps the type that the
      // property declares.
      prop.value = text == "true";
    } else if (type == "int") {
      long long v = 0;
      const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
      if (ec != std::errc() || end != text.data() + text.size())
        xml.fail(p, "property \"" + prop.name + "\" is an int but its value is \"" + text + "\"");
      prop.value = v;
    } else if (type == "float") {
      double v = 0.0;
      if (!XmlFile::parseDouble(text, v))
        xml.fail(p, "property \"" + prop.name + "\" is a float but its value is \"" + text + "\"");
      // Stored as a double even when the text is a whole number, so a float property "2" becomes
      // the JSON number 2.0 and not an integer.
      prop.value = v;
    } else {
      xml.fail(p, "property \"" + prop.name + "\" has the type " + type +
                      "; the game reads bool, int, float and string properties");
    }
    // Names are unique within one owner, so a later search by name has one answer at most.
    for (const TiledProperty& earlier : out)
      if (earlier.name == prop.name) xml.fail(p, "property \"" + prop.name + "\" is given twice");
    out.push_back(std::move(prop));
  }
  return out;
}

// `ref` is the <tileset> element in the map. Problems with the reference are reported against the
// map, problems inside the tileset against the .tsx, so the message names the file to mend.
TiledTileset readTileset(const XmlFile& map, const pugi::xml_node& ref) {
  TiledTileset ts;
  ts.firstGid = map.integer(ref, "firstgid");
  // Number 0 marks an empty cell, so no tileset may claim it.
  if (ts.firstGid < 1) map.fail(ref, "firstgid must be 1 or more");
  const std::string source = ref.attribute("source").value();
  if (source.empty())
    map.fail(ref,
             "the tileset is embedded in the map; rooms use tilesets saved as .tsx files beside them "
             "(in Tiled: Export Tileset As..., then Replace Tileset)");
  // The source is relative to the map's folder: "../tiles/a.tsx" in rooms/001.tmx becomes
  // tiles/a.tsx. The path is tidied as text, without looking at the disk.
  ts.file = (map.path().parent_path() / source).lexically_normal();
  // With an error code, is_regular_file returns false instead of throwing its own exception, so a
  // path that cannot be examined ends in a ContentError like a missing file.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(ts.file, ec))
    map.fail(ref, "the tileset \"" + source + "\" is missing (looked for " + ts.file.string() + ")");
  const XmlFile tsx(ts.file, "cannot be opened");
  const pugi::xml_node root = tsx.doc().child("tileset");
  if (!root) tsx.failAt(1, "not a Tiled tileset (no <tileset> element)");
  const int tw = tsx.integer(root, "tilewidth"), th = tsx.integer(root, "tileheight");
  if (tw != kTilePixels || th != kTilePixels)
    tsx.fail(root, "tiles are " + std::to_string(tw) + "x" + std::to_string(th) + " pixels; rooms use " +
                       std::to_string(kTilePixels) + "x" + std::to_string(kTilePixels));
  if (tsx.integer(root, "spacing", 0) != 0 || tsx.integer(root, "margin", 0) != 0)
    tsx.fail(root, "the tileset image has spacing or a margin between tiles; the game reads tightly packed sheets");
  ts.tileSize = tw;
  ts.columns = tsx.integer(root, "columns");
  ts.tileCount = tsx.integer(root, "tilecount");
  // The range check that follows relies on at least one tile: the last number is firstGid +
  // tileCount - 1, so one tile at 268435455 still fits and two do not. It adds in 64 bits, because
  // the sum could overflow an int.
  if (ts.columns < 1 || ts.tileCount < 1) tsx.fail(root, "columns and tilecount must be 1 or more");
  // Tile numbers keep their top four bits for flipping: every tile of every tileset lies below.
  if (static_cast<std::int64_t>(ts.firstGid) + ts.tileCount - 1 > static_cast<std::int64_t>(~kFlipFlags))
    map.fail(ref, "the tileset's tiles go past tile number " + std::to_string(~kFlipFlags) +
                      " (firstgid " + std::to_string(ts.firstGid) + ", " + std::to_string(ts.tileCount) + " tiles)");
  // A collection of images keeps an <image> inside each <tile> and none directly under the root,
  // which is how it is told apart here.
  const pugi::xml_node image = root.child("image");
  if (!image || std::string(image.attribute("source").value()).empty())
    tsx.fail(root, "the tileset has no single image (image collections are not used for rooms)");
  // Resolved against the folder of the .tsx, which need not be the folder of the map.
  ts.image = (ts.file.parent_path() / image.attribute("source").value()).lexically_normal();
  if (!std::filesystem::is_regular_file(ts.image, ec))
    tsx.fail(image, "the tileset image " + ts.image.string() + " is missing");
  return ts;
}

// `map` must already hold its size and the tilesets that stand before this layer: the size is
// compared and each tile number is looked up in them.
TiledTileLayer readTileLayer(const XmlFile& xml, const pugi::xml_node& node, const TiledMap& map) {
  TiledTileLayer layer;
  layer.name = node.attribute("name").value();
  layer.line = xml.line(node);
  layer.width = xml.integer(node, "width");
  layer.height = xml.integer(node, "height");
  const std::string label = "tile layer \"" + layer.name + "\"";
  // After this check the width is the room's own and so not zero, which the division into columns
  // and rows further down depends on.
  if (layer.width != map.width || layer.height != map.height)
    xml.fail(node, label + " is " + std::to_string(layer.width) + "x" + std::to_string(layer.height) +
                       " tiles but the map is " + std::to_string(map.width) + "x" + std::to_string(map.height));
  layer.opacity = static_cast<float>(xml.number(node, "opacity", 1.0));
  layer.visible = xml.integer(node, "visible", 1) != 0;
  layer.offsetX = xml.number(node, "offsetx", 0.0);
  layer.offsetY = xml.number(node, "offsety", 0.0);
  layer.properties = readProperties(xml, node);
  const pugi::xml_node data = node.child("data");
  if (!data) xml.fail(node, label + " has no <data>");
  if (std::string(data.attribute("encoding").value()) != "csv" || data.attribute("compression"))
    xml.fail(data, label + " is not stored as CSV; set Map > Map Properties > Tile Layer Format to CSV");
  // The CSV text starts on the line of <data>; count lines from there to name a bad entry.
  const std::string text = data.text().get();
  const int firstLine = xml.line(data);
  int line = firstLine;
  std::size_t i = 0;
  // Each round skips separators and then reads one entry. Commas and white space count alike, so
  // line ends and a trailing comma do no harm, and "1,,2" gives two entries; the count check below
  // notices a cell lost that way.
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ',' || std::isspace(static_cast<unsigned char>(text[i])))) {
      // Newlines need counting only here, since white space ends an entry and so none lies inside
      // one.
      if (text[i] == '\n') ++line;
      ++i;
    }
    if (i >= text.size()) break;
    // text[i] is no separator at this point, so the entry has at least one character and the outer
    // loop moves forward.
    std::size_t j = i;
    while (j < text.size() && text[j] != ',' && !std::isspace(static_cast<unsigned char>(text[j]))) ++j;
    const std::string entry = text.substr(i, j - i);
    unsigned gid = 0;
    const auto [end, ec] = std::from_chars(entry.data(), entry.data() + entry.size(), gid);
    if (ec != std::errc() || end != entry.data() + entry.size())
      xml.failAt(line, label + ": \"" + entry + "\" is not a tile number");
    layer.gids.push_back(gid);
    i = j;
  }
  // Multiplied as std::size_t to match the vector's size; for a room this is 18 * 10 = 180.
  const std::size_t expected = static_cast<std::size_t>(layer.width) * static_cast<std::size_t>(layer.height);
  if (layer.gids.size() != expected)
    xml.fail(data, label + " has " + std::to_string(layer.gids.size()) + " tiles; " + std::to_string(expected) +
                       " expected (is the file cut?)");
  // Cells are checked only once the count is right, so that k gives a true position: with 18
  // columns, k = 37 is column 1, row 2, both counted from 0.
  for (std::size_t k = 0; k < layer.gids.size(); ++k) {
    const unsigned gid = layer.gids[k];
    const std::string cell = "column " + std::to_string(k % static_cast<std::size_t>(layer.width)) + ", row " +
                             std::to_string(k / static_cast<std::size_t>(layer.width));
    // Tested before the lookup: a flipped number lies above every tileset's range and would
    // otherwise be reported as belonging to none.
    if (gid & kFlipFlags)
      xml.fail(data, label + ", " + cell + ": the tile is flipped or rotated, which rooms do not support");
    if (gid == 0) continue;
    if (!tilesetOf(map, gid))
      xml.fail(data, label + ", " + cell + ": tile " + std::to_string(gid) + " belongs to no tileset of the map");
  }
  return layer;
}

// Reads one <object>; `map` is needed only to look up the tile of a tile object.
TiledObject readObject(const XmlFile& xml, const pugi::xml_node& node, const TiledMap& map) {
  TiledObject o;
  o.line = xml.line(node);
  o.id = xml.integer(node, "id", 0);
  o.name = node.attribute("name").value();
  // When both attributes are present, `class` wins.
  o.type = node.attribute("class") ? node.attribute("class").value() : node.attribute("type").value();
  const std::string label = "object " + (o.name.empty() ? "#" + std::to_string(o.id) : "\"" + o.name + "\"");
  // An instance stores only what differs from its template, so reading on would take defaults for
  // the values that are left out.
  if (node.attribute("template"))
    xml.fail(node, label + " is a template instance; detach it (Tiled: right click > Detach)");
  o.x = xml.number(node, "x", 0.0);
  o.y = xml.number(node, "y", 0.0);
  o.width = xml.number(node, "width", 0.0);
  o.height = xml.number(node, "height", 0.0);
  if (o.width < 0.0 || o.height < 0.0) xml.fail(node, label + " has a negative size");
  // Any angle but 0 is refused, 360 included.
  if (xml.number(node, "rotation", 0.0) != 0.0) xml.fail(node, label + " is rotated; rooms place objects upright");
  for (const char* shape : {"ellipse", "polygon", "polyline", "text"})
    if (node.child(shape))
      xml.fail(node, label + " is " + (shape[0] == 'e' ? "an " : "a ") + shape +
                         "; rooms use rectangles, points and tile objects");
  // A gid decides the shape before a <point> child is considered; with neither, the shape stays
  // the default Rectangle. A gid of 0 fails the lookup, since tile numbers start at 1.
  if (node.attribute("gid")) {
    o.shape = TiledObject::Shape::Tile;
    const unsigned gid = xml.tileNumber(node, "gid");
    if (gid & kFlipFlags) xml.fail(node, label + " shows a flipped tile, which rooms do not support");
    if (!tilesetOf(map, gid))
      xml.fail(node, label + " shows tile " + std::to_string(gid) + ", which belongs to no tileset of the map");
  } else if (node.child("point")) {
    o.shape = TiledObject::Shape::Point;
  }
  o.properties = readProperties(xml, node);
  return o;
}

}  // namespace

// Each tileset covers firstGid up to, but not including, firstGid + tileCount: with firstGid 1 and
// 64 tiles, 64 is found and 65 is not. The comparison is done in 64 bits so that neither the
// unsigned gid nor the sum wraps. The result points into map.tilesets and is valid until that
// vector changes.
const TiledTileset* tilesetOf(const TiledMap& map, unsigned gid) {
  for (const TiledTileset& t : map.tilesets)
    if (static_cast<std::int64_t>(gid) >= t.firstGid &&
        static_cast<std::int64_t>(gid) < static_cast<std::int64_t>(t.firstGid) + t.tileCount)
      return &t;
  return nullptr;
}

// The result owns copies of all it needs; nothing in it refers to the parsed document, which is
// gone on return.
TiledMap readTiledMap(const std::filesystem::path& file) {
  const XmlFile xml(file, "cannot be opened");
  TiledMap map;
  map.file = file;
  const pugi::xml_node root = xml.doc().child("map");
  if (!root) xml.failAt(1, "not a Tiled map (no <map> element)");
  if (std::string(root.attribute("orientation").value()) != "orthogonal")
    xml.fail(root, std::string("the map is ") + root.attribute("orientation").value() + "; rooms are orthogonal");
  if (xml.integer(root, "infinite", 0) != 0) xml.fail(root, "the map is infinite; rooms have a fixed size");
  map.width = xml.integer(root, "width");
  map.height = xml.integer(root, "height");
  if (map.width != kRoomWidthTiles || map.height != kRoomHeightTiles)
    xml.fail(root, "the map is " + std::to_string(map.width) + "x" + std::to_string(map.height) + " tiles; a room is " +
                       std::to_string(kRoomWidthTiles) + "x" + std::to_string(kRoomHeightTiles));
  const int tw = xml.integer(root, "tilewidth"), th = xml.integer(root, "tileheight");
  if (tw != kTilePixels || th != kTilePixels)
    xml.fail(root, "map tiles are " + std::to_string(tw) + "x" + std::to_string(th) + " pixels; rooms use " +
                       std::to_string(kTilePixels) + "x" + std::to_string(kTilePixels));
  map.tileSize = tw;
  map.properties = readProperties(xml, root);
  // Tilesets, tile layers and object layers are told apart by element name. Other children, such
  // as <properties>, which has been read already, are passed over, except the layer kinds refused
  // at the end.
  for (const pugi::xml_node& child : root.children()) {
    const std::string kind = child.name();
    if (kind == "tileset") {
      map.tilesets.push_back(readTileset(xml, child));
    } else if (kind == "layer") {
      map.layers.emplace_back(readTileLayer(xml, child, map));
    } else if (kind == "objectgroup") {
      TiledObjectLayer layer;
      layer.name = child.attribute("name").value();
      layer.line = xml.line(child);
      layer.offsetX = xml.number(child, "offsetx", 0.0);
      layer.offsetY = xml.number(child, "offsety", 0.0);
      // Refused rather than dropped, because TiledObjectLayer has no place to keep them.
      if (!readProperties(xml, child).empty())
        xml.fail(child, "object layer \"" + layer.name + "\" has custom properties, which rooms do not use");
      // Object positions stay as stored; the layer's offset is kept beside them and not added.
      for (const pugi::xml_node& o : child.children("object")) layer.objects.push_back(readObject(xml, o, map));
      map.layers.emplace_back(std::move(layer));
    } else if (kind == "imagelayer" || kind == "group") {
      xml.fail(child, "<" + kind + "> layers are not used in rooms; use tile layers and object layers");
    }
  }
  return map;
}

}  // namespace orv
