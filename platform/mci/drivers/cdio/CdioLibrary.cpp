#include "platform/mci/drivers/cdio/CdioLibrary.h"

namespace win::mci::cdio {

const CdioFunctions* TheCdio() {
  static const CdioFunctions* const library =
      dynload::LoadFunctions<CdioFunctions>("CD drive reading", {"libcdio.so.19", "libcdio.so"});
  return library;
}

const CddaFunctions* TheCdda() {
  static const CddaFunctions* const library =
      dynload::LoadFunctions<CddaFunctions>("corrected CD reading", {"libcdio_cdda.so.2", "libcdio_cdda.so"});
  return library;
}

const ParanoiaFunctions* TheParanoia() {
  static const ParanoiaFunctions* const library = dynload::LoadFunctions<ParanoiaFunctions>(
      "corrected CD reading", {"libcdio_paranoia.so.2", "libcdio_paranoia.so"});
  return library;
}

}  // namespace win::mci::cdio
