// The input-script reader on any text: it reads a script or names the bad line, in memory that
// grows with the text and not with the frame numbers it names. A script it reads is written back
// and read again to the same script.

#include <cstdlib>
#include <sstream>

#include "FuzzSupport.h"
#include "app/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in{std::string(orv::fuzz::textOf(data, size))};
  std::string error;
  const std::optional<orv::InputScript> script = orv::InputScript::parse(in, "fuzz", error);
  if (!script) {
    if (error.rfind("fuzz:", 0) != 0) std::abort();  // every message names the file and the line
    return 0;
  }
  std::ostringstream written;
  script->write(written);
  std::istringstream back(written.str());
  const std::optional<orv::InputScript> again = orv::InputScript::parse(back, "written", error);
  if (!again) std::abort();
  std::ostringstream rewritten;
  again->write(rewritten);
  if (rewritten.str() != written.str() || again->length() != script->length()) std::abort();
  // Frames before, inside and after the script.
  for (const std::int64_t n : {std::int64_t{-1}, std::int64_t{0}, script->length() / 2, script->length() - 1,
                               script->length(), script->length() + 1000})
    static_cast<void>(script->frame(n));
  return 0;
}
