#include "window/DiscCover.h"

#include <string>

#include "dialogs/CoverControl.h"
#include "engine/DiscNaming.h"
#include "library/DiscLibrary.h"
#include "names/LookupSettings.h"
#include "platform/user/LoopTasks.h"
#include "window/PlayerWindow.h"

namespace {

// The slot of the disc's cover in the cover worker.
constexpr int kDiscSlot = 1;

// The disc's cover goes to the desktop's media card: the larger size.
constexpr names::CoverSize kDiscCoverSize = names::CoverSize::Large;

names::LookupSettings CurrentSettings() {
  return names::ReadLookupSettings(ProgramDirectory(), names::CurrentLookupDefaults());
}

}  // namespace

void FollowDiscCover() {
  const std::string release = discNaming.release ? discNaming.release->release : std::string();
  if (release == discNaming.coverRelease) return;
  discNaming.coverRelease = release;
  discNaming.coverFile.clear();
  PlayerCoverLookup().Cancel(kDiscSlot);
  if (release.empty()) return;
  names::LookupSettings settings = CurrentSettings();
  if (!settings.coverArt || !names::IsMusicBrainzId(release)) return;
  if (auto cached = names::CachedCover(settings.coverDirectory, release, kDiscCoverSize)) {
    discNaming.coverFile = *cached;
    return;
  }
  PlayerCoverLookup().Fetch(kDiscSlot, release, kDiscCoverSize, std::move(settings),
                            [](const std::string& asked, const names::CoverAnswer& answer) {
                              if (answer.kind != names::CoverAnswer::Kind::Found) return;
                              win::user::RunOnLoop([asked, file = answer.file] {
                                // The disc may have gone, or its names changed, meanwhile.
                                if (discNaming.coverRelease != asked) return;
                                discNaming.coverFile = file;
                                if (PlayerWindow* player = PlayerWindow::Instance();
                                    player != nullptr && player->Handle() != nullptr)
                                  player->DesktopChanged();
                              });
                            });
}
