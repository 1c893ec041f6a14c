#pragma once
// The chooser that Setup's "Look Up" opens: every candidate that the sources
// have for the disc in the drive, added as they come from a look-up on a
// thread of its own, the selected candidate's track names beside them, and a
// line that says "Looking up..." until every source has answered, then how
// many candidates were found. OK puts the selected candidate's names into
// Setup's fields (they reach the library with Setup's OK); Cancel changes
// nothing. Submit, enabled once every source has answered and none knows the
// disc, opens the disc's MusicBrainz submission page in the user's browser.
//
// Made on template "choose" with the Setup dialog as parent and run modally.
// Static 205, right of the track names, is kept for the candidate's cover.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "names/Candidate.h"
#include "names/CandidateSearch.h"
#include "names/LookupSettings.h"
#include "platform/owl/Controls.h"
#include "platform/owl/Dialog.h"

class SetupDialog;

class ChooseDialog : public owl::TDialog {
 public:
  static constexpr int kCandidatesId = 201;
  static constexpr int kTracksId = 202;
  static constexpr int kSubmitId = 203;
  static constexpr int kProgressId = 204;
  static constexpr int kCoverId = 205;

  explicit ChooseDialog(SetupDialog* setup);
  ~ChooseDialog() override;

  void SetupWindow() override;
  void Ok(owl::TMessage& message) override;
  void WMCommand(owl::TMessage& message) override;

  // Child objects of the dialog, which deletes them.
  owl::TListBox* candidateList;
  owl::TListBox* trackList;
  owl::TStatic* progressLine;

 private:
  void Found(const std::vector<names::Candidate>& candidates);
  void Finished();
  void ShowTracks();
  void Submit();

  SetupDialog& setup_;
  names::LookupSettings settings_;
  std::string submissionUrl_;  // empty without the disc's IDs
  std::vector<names::Candidate> candidates_;
  std::unique_ptr<names::CandidateSearch> search_;
};
