// vantr-script [SCRIPT]: the player on the headless backend with the simulated
// drive, driven by a script (standard input when no file is given).

#include <filesystem>
#include <fstream>
#include <iostream>

#include "apps/vantr-script/ScriptHost.h"
#include "platform/kernel/Module.h"

int main(int argc, char** argv) {
  if (argc > 2) {
    std::cerr << "usage: vantr-script [SCRIPT]\n";
    return 2;
  }
  std::ifstream file;
  if (argc == 2) {
    file.open(argv[1], std::ios::binary);
    if (!file) {
      std::cerr << "error: cannot read the script " << argv[1] << "\n";
      return 2;
    }
  }
  // The shipped data files stand beside the executable.
  const std::string shipped = std::filesystem::path(win::ModuleFileName()).parent_path().string();
  script::ScriptHost host(argc == 2 ? static_cast<std::istream&>(file) : std::cin, shipped);
  return host.Run();
}
