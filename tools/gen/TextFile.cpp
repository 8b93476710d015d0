/*
 * Creates the parent directory, writes the bytes and closes the stream before testing it, so an
 * error while flushing also throws.
 */
#include "TextFile.h"

#include <fstream>
#include <stdexcept>

namespace gen {

void writeText(const std::filesystem::path& file, std::string_view text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.close();
  if (!out) throw std::runtime_error(file.string() + ": cannot write");
}

}  // namespace gen
