#pragma once
// The files a sheet names, found as the sheet's maker meant them: relative to
// the sheet's folder, `\` as a folder separator, a Windows drive letter or
// absolute Windows path looked for beside the sheet, and a name that is not
// found exactly matched without regard to case (sheets made on Windows).

#include <optional>
#include <string>

namespace win::mci::image {

// The path of the file that `name` (as a sheet in `folder` writes it) means;
// std::nullopt when no such file is there.
[[nodiscard]] std::optional<std::string> FindSheetFile(const std::string& folder, const std::string& name);

// The folder of a sheet's path ("." for a bare name).
[[nodiscard]] std::string FolderOf(const std::string& path);

}  // namespace win::mci::image
