#include "dialogs/ChooseDialog.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <thread>

#include "dialogs/SetupDialog.h"
#include "dialogs/TrackEntry.h"
#include "engine/ChosenRelease.h"
#include "engine/DiscState.h"
#include "library/DiscLibrary.h"
#include "names/MusicBrainz.h"
#include "names/RecordNames.h"
#include "names/RecordText.h"
#include "platform/user/LoopTasks.h"

namespace {

// The longest line of the candidate list, in bytes of the platform's text.
constexpr std::size_t kLineBytes = 255;

std::string FoundText(std::size_t count) {
  if (count == 0) return "Nothing found";
  return std::to_string(count) + (count == 1 ? " candidate found" : " candidates found");
}

// Opens `url` with xdg-open, given as an argument of its own so that no shell
// reads it; the child is waited for on a thread of its own.
void OpenInBrowser(const std::string& url) {
  char* argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
  pid_t child = 0;
  if (posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    std::fprintf(stderr, "vantr: xdg-open cannot be started to open %s\n", url.c_str());
    return;
  }
  std::thread([child] { (void)waitpid(child, nullptr, 0); }).detach();
}

}  // namespace

ChooseDialog::ChooseDialog(SetupDialog* setup)
    : owl::TDialog(setup, "choose"),
      candidateList(new owl::TListBox(this, kCandidatesId)),
      trackList(new owl::TListBox(this, kTracksId)),
      progressLine(new owl::TStatic(this, kProgressId, 100)),
      setup_(*setup),
      settings_(names::ReadLookupSettings(ProgramDirectory(), names::CurrentLookupDefaults())) {}

// The search goes before the controls do, so nothing it hands over later
// reaches a dialog that has gone.
ChooseDialog::~ChooseDialog() { search_.reset(); }

void ChooseDialog::SetupWindow() {
  owl::TDialog::SetupWindow();
  std::optional<names::DiscQuery> query = QueryOfDiscInDrive();
  if (!query) {
    Finished();
    return;
  }
  if (query->ids) submissionUrl_ = names::SubmissionUrl(settings_.musicBrainzServer, *query->ids);
  search_ = std::make_unique<names::CandidateSearch>(
      std::move(*query), settings_, [](std::function<void()> task) { win::user::RunOnLoop(std::move(task)); },
      [this](const std::vector<names::Candidate>& found) { Found(found); }, [this] { Finished(); });
}

void ChooseDialog::Found(const std::vector<names::Candidate>& found) {
  for (const names::Candidate& candidate : found) {
    // A release listed already (the one remembered for the disc) is listed once.
    bool listed = false;
    for (const names::Candidate& shown : candidates_) listed = listed || names::SameReleaseMedium(shown, candidate);
    if (listed) continue;
    candidates_.push_back(candidate);
    candidateList->AddString(names::RecordText(names::CandidateLine(candidate), kLineBytes).c_str());
  }
  if (candidateList->GetSelIndex() < 0 && !candidates_.empty()) {
    candidateList->SetSelIndex(0);
    ShowTracks();
  }
}

void ChooseDialog::Finished() {
  progressLine->SetText(FoundText(candidates_.size()).c_str());
  const bool unknown = candidates_.empty() && !submissionUrl_.empty();
  win::EnableWindow(win::GetDlgItem(Handle(), kSubmitId), unknown ? win::TRUE : win::FALSE);
}

void ChooseDialog::ShowTracks() {
  trackList->ClearList();
  const int selected = candidateList->GetSelIndex();
  if (selected < 0 || static_cast<std::size_t>(selected) >= candidates_.size()) return;
  // The names as Setup would show them: put into a record as the player puts
  // an answer, one entry a track of the disc.
  auto record = std::make_unique<DiscRecord>(currentRecord);
  names::PutNames(candidates_[static_cast<std::size_t>(selected)].names, *record);
  for (int track = 1; track <= TabledTrackCount(); ++track) {
    trackList->AddString(TrackEntryText(track, record->trackNames[static_cast<std::size_t>(track - 1)].data()).c_str());
  }
}

void ChooseDialog::WMCommand(owl::TMessage& message) {
  if (message.Id() == kCandidatesId && message.Code() == win::LBN_SELCHANGE) {
    ShowTracks();
  } else if (message.Id() == kSubmitId && message.Code() == win::BN_CLICKED) {
    Submit();
  } else {
    owl::TDialog::WMCommand(message);
  }
}

void ChooseDialog::Submit() {
  if (!submissionUrl_.empty()) OpenInBrowser(submissionUrl_);
}

void ChooseDialog::Ok(owl::TMessage&) {
  const int selected = candidateList->GetSelIndex();
  if (selected >= 0 && static_cast<std::size_t>(selected) < candidates_.size()) {
    setup_.PutCandidate(candidates_[static_cast<std::size_t>(selected)]);
  }
  CloseWindow(win::IDOK);
}
