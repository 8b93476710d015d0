#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace gen {

/// The common front of every generator: reads the command line (one optional argument, the
/// assets directory to write into, by default the repository's assets/), calls `generate` with
/// it and turns any failure into a message on stderr and exit code 1.
int runTool(int argc, char** argv, const std::string& description,
            const std::function<void(const std::filesystem::path& assets)>& generate);

}  // namespace gen
