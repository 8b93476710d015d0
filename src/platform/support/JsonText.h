#pragma once
// JSON from files and JSON in messages, safe for any input.
//
// Reading: one parse for every data file (prefabs, scene files, animations, the save tool's JSON)
// that bounds how deep lists and objects nest, so that no later walk over the data can run out of
// stack, and that turns every refusal of the JSON library (a syntax error, a number too large for
// any type) into one description with the byte where it happened.
//
// Writing: text of a value for a message or a dump that never throws: bytes that are not UTF-8
// (strings from XML files are not checked by the JSON library) become U+FFFD.

#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace orv {

/// The deepest nesting of lists and objects a data file may use.
inline constexpr int kMaxJsonDepth = 64;

/// Why a text is no JSON the game reads, and where.
struct JsonTextError {
  /// Offset of the byte where the parser stopped (0 for the first byte).
  std::size_t byte = 0;
  /// What is wrong, in plain words ("syntax error while parsing value - invalid literal; last read:
  /// 'tru'", "the number 1e999 is too large", "lists and objects are nested more than 64 deep").
  std::string problem;
};

namespace detail {

// Walks the text once without building anything, to find what the building parse would refuse,
// and where, and to refuse nesting too deep before anything recurses over it.
template <class Json>
class JsonChecker : public nlohmann::json_sax<Json> {
 public:
  using Base = nlohmann::json_sax<Json>;
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(typename Base::number_integer_t) override { return true; }
  bool number_unsigned(typename Base::number_unsigned_t) override { return true; }
  bool number_float(typename Base::number_float_t, const typename Base::string_t&) override { return true; }
  bool string(typename Base::string_t&) override { return true; }
  bool binary(typename Base::binary_t&) override { return true; }
  bool start_object(std::size_t) override { return enter(); }
  bool key(typename Base::string_t&) override { return true; }
  bool end_object() override { return leave(); }
  bool start_array(std::size_t) override { return enter(); }
  bool end_array() override { return leave(); }
  bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& failure) override {
    error.byte = position == 0 ? 0 : position - 1;
    if (failure.id == 406) {
      // Where the number begins, not where the parser stopped.
      error.byte = position >= token.size() ? position - token.size() : 0;
      error.problem = "the number " + token + " is too large";
    } else {
      // The library's words after its "[json.exception...] parse error at line L, column C: ".
      const std::string what = failure.what();
      const std::size_t colon = what.find(": ", what.find("column"));
      error.problem = colon == std::string::npos ? what : what.substr(colon + 2);
    }
    return false;
  }

  JsonTextError error;
  bool tooDeep = false;

 private:
  bool enter() {
    if (++depth_ <= kMaxJsonDepth) return true;
    tooDeep = true;
    return false;
  }
  bool leave() {
    --depth_;
    return true;
  }
  int depth_ = 0;
};

/// The offset of the first '[' or '{' that opens a list or object deeper than kMaxJsonDepth.
std::size_t firstTooDeep(std::string_view text);

}  // namespace detail

/// Parses `text` as JSON of type Json (nlohmann::json or nlohmann::ordered_json). Nothing is thrown:
/// on a refusal the result is empty and `error` says what and where.
template <class Json = nlohmann::json>
std::optional<Json> parseJsonText(std::string_view text, JsonTextError& error) {
  detail::JsonChecker<Json> checker;
  const char* const begin = text.data();
  const char* const end = text.data() + text.size();
  if (Json::sax_parse(begin, end, &checker)) {
    // The check took the text, so the building parse takes it too.
  } else if (checker.tooDeep) {
    error.byte = detail::firstTooDeep(text);
    error.problem = "lists and objects are nested more than " + std::to_string(kMaxJsonDepth) + " deep";
    return std::nullopt;
  } else {
    error = checker.error;
    return std::nullopt;
  }
  try {
    return Json::parse(begin, end);
  } catch (const nlohmann::json::exception& failure) {
    // The check above takes everything the parser takes; this is a last guard.
    error.byte = 0;
    error.problem = failure.what();
    return std::nullopt;
  }
}

/// "line L, column C" (from 1) of a byte offset in `text`.
std::string jsonLineAndColumn(std::string_view text, std::size_t byte);

/// The value as JSON text for a message or a dump: never throws; bytes that are not UTF-8 become
/// U+FFFD. `indent` as nlohmann's dump (-1: one line).
template <class Json>
std::string jsonText(const Json& value, int indent = -1) {
  return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

/// The value as JSON text for a message, cut to about `limit` characters ("..." at the cut).
template <class Json>
std::string jsonQuote(const Json& value, std::size_t limit = 60) {
  std::string text = jsonText(value);
  if (text.size() > limit) text = text.substr(0, limit) + "...";
  return text;
}

/// The float that a JSON number spells, if it is one that fits in a float (finite, not beyond the
/// largest float; smaller than the smallest float reads as 0). Never converts out of range.
template <class Json>
std::optional<float> jsonFloat(const Json& value) {
  if (!value.is_number()) return std::nullopt;
  const double number = value.template get<double>();
  if (!std::isfinite(number) || std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max()))
    return std::nullopt;
  return static_cast<float>(number);
}

}  // namespace orv
