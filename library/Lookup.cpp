#include <memory>
#include <optional>
#include <string>

#include "library/DiscLibrary.h"
#include "platform/kernel/MessageBoxHook.h"
#include "state/ProgramState.h"

namespace {
// The notice of this run: once shown, no other follows; until then the text
// of the first damage noted waits to be shown.
bool& damageNoticeShown = programState.damageNoticeShown;
std::optional<std::string>& pendingNotice = programState.pendingNotice;
}  // namespace

LookupResult FindDisc(const std::string& path, const DiscRecord& current, DiscRecord& found) noexcept {
  int error = 0;
  std::optional<LibraryReader> reader = LibraryReader::Open(path, error);
  if (!reader) return {};
  // One scratch record for the whole scan, so memory does not grow with the
  // library; it lives on the heap because the lookup may run deep in a stack.
  auto scratch = std::make_unique<DiscRecord>();
  if (reader->NextOf(current, *scratch)) {
    found = *scratch;
    return {true, std::nullopt};
  }
  return {false, reader->Damage()};
}

bool LookupDisc() {
  const std::string path = ProgramDirectory() + libraryFileName;
  auto found = std::make_unique<DiscRecord>();
  const LookupResult result = FindDisc(path, currentRecord, *found);
  if (result.found) currentRecord = *found;
  if (result.damage) NoteDamagedLibrary(path, *result.damage);
  return result.found;
}

std::string DamageNoticeText(const std::string& path, const LibraryDamage& damage) {
  const std::string where = damage.recordNumber == 0 ? std::string("at its start")
                                                     : "from record " + std::to_string(damage.recordNumber) + " on";
  return "The disc library " + path + " is damaged " + where + " (byte " + std::to_string(damage.outcome.offset) +
         ": " + DescribeOutcome(damage.outcome) + "). Only the records before it are used.";
}

void NoteDamagedLibrary(const std::string& path, const LibraryDamage& damage) {
  if (damageNoticeShown || pendingNotice) return;
  pendingNotice = DamageNoticeText(path, damage);
}

void ShowDamageNotice() {
  if (!pendingNotice) return;
  // Taken before the box opens: its modal loop may run code that looks here.
  const std::string text = *pendingNotice;
  pendingNotice.reset();
  damageNoticeShown = true;
  win::ShowMessageBox(nullptr, text.c_str(), "Vantor CD", win::MB_OK | win::MB_ICONEXCLAMATION);
}
