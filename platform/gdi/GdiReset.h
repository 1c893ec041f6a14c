#pragma once
// The graphics layer's part of the platform's reset (platform/reset).

namespace win::gdi {

// Deletes every device context, every object but the stock ones and every
// font file added by AddFontResource, as the end of the program's process
// would. What the platform found on the system (its fonts and the answers
// of the font configuration) stays.
void ResetGdi() noexcept;

}  // namespace win::gdi
