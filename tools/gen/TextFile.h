#pragma once

#include <filesystem>
#include <string_view>

namespace gen {

/// Writes `text` to `file` exactly as given (no newline translation), creating its directory;
/// throws std::runtime_error naming the file on failure.
void writeText(const std::filesystem::path& file, std::string_view text);

}  // namespace gen
