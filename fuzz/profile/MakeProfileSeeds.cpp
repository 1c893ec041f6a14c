// Writes the seed inputs of the profile fuzz target with the platform's own
// profile writer: section, key and value, each ended by a NUL, then a file.

#include <fstream>
#include <iterator>
#include <string>

#include "platform/kernel/Profile.h"

namespace {

// Builds two small profile files, one started with a CRLF comment line and one started empty, and
// reads them back as raw bytes. Those bytes then become the tail of three seeds, and a fourth has
// no file bytes at all. The profile writer needs a real path, so both files exist on disk until
// their contents are in memory.
std::string MadeFile(const std::string& path, bool crlf) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << (crlf ? "; settings\r\n" : "");
  win::WritePrivateProfileString("General", "Gamma", "0.8", path.c_str());
  win::WritePrivateProfileString("General", "OnTop", "1", path.c_str());
  win::WritePrivateProfileString("General", "OpenX", "-25", path.c_str());
  win::WritePrivateProfileString("Other", "Key", " spaced value ", path.c_str());
  // General already exists ahead of Other, so this key belongs in an earlier section, not at the
  // end.
  win::WritePrivateProfileString("General", "Welcomed", "1", path.c_str());
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteSeed(const std::string& path, const std::string& section, const std::string& key, const std::string& value,
               const std::string& file) {
  // The NULs are streamed as characters; a "\0" literal would write nothing.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << section << '\0' << key << '\0' << value << '\0' << file;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::string directory = std::string(argv[1]) + "/";
  const std::string unix = MadeFile(directory + "made.ini", false);
  const std::string dos = MadeFile(directory + "made-crlf.ini", true);
  // Scratch files must not stay among the seeds.
  std::remove((directory + "made.ini").c_str());
  std::remove((directory + "made-crlf.ini").c_str());
  // Differs from General and OnTop in case alone, and profile names match without regard to case.
  WriteSeed(directory + "replace", "general", "ONTOP", "0", unix);
  WriteSeed(directory + "add-key", "Other", "New", "x", dos);
  WriteSeed(directory + "add-section", "Third", "K", "v", unix);
  WriteSeed(directory + "empty-file", "General", "TimeMode", "3", "");
  return 0;
}
