/*
 * Parses the command line before running the generator, so a rejected argument stops the tool
 * before anything is generated.
 */
#include "ToolMain.h"

#include <CLI/CLI.hpp>
#include <exception>
#include <iostream>

namespace gen {

int runTool(int argc, char** argv, const std::string& description,
            const std::function<void(const std::filesystem::path& assets)>& generate) {
  CLI::App app{description};
  std::string assets = ORVANE_ASSETS_DIR;
  app.add_option("assets", assets, "assets directory to write into")->capture_default_str();
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // CLI11 reports --help by throwing too; exit prints the text and returns 0 for it.
    return app.exit(error);
  }
  try {
    generate(assets);
  } catch (const std::exception& error) {
    std::cerr << std::filesystem::path(argv[0]).filename().string() << ": " << error.what() << '\n';
    return 1;
  }
  return 0;
}

}  // namespace gen
