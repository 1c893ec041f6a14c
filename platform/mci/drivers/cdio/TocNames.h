#pragma once
// The data files that a cdrdao .toc names. libcdio looks relative names up
// from the working directory; a .toc means them relative to its own folder.
// The text is rewritten before libcdio reads it: a relative name gets the
// folder in front, and nothing else of the file changes, so a name can only
// ever lead to a file under that folder's path resolution.

#include <optional>
#include <string>

namespace win::mci::cdio {

// `toc` with every relative FILE, AUDIOFILE and DATAFILE name put after
// `folder` (an absolute path). std::nullopt when the folder cannot be written
// into a .toc name (it holds a quote, a tab or a line break), or a name is not
// closed by its quote.
[[nodiscard]] std::optional<std::string> ResolveTocNames(const std::string& toc, const std::string& folder);

}  // namespace win::mci::cdio
