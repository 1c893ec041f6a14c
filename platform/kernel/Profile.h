#pragma once
// The private-profile functions: settings kept in initialisation files
// (ProfileText.h describes the format and how names are matched).

#include "platform/Types.h"

namespace win {

// Copies the value of `key` in `section` of the file `fileName` into `buffer`,
// cut to `size` - 1 characters and NUL-terminated, and returns the number of
// characters copied. When the file, the section or the key is missing the
// default text is copied instead (an empty one for nullptr). A null `key`
// copies the section's key names, a null `section` the file's section names,
// each NUL-terminated with one more NUL after the last, as many as fit whole.
int GetPrivateProfileString(const char* section, const char* key, const char* defaultText, char* buffer, int size,
                            const char* fileName);

// The value of `key` read by the integer reader (ProfileIntFromText), or
// `defaultValue` when the file, the section or the key is missing. A caller
// that keeps a narrower integer takes its low bits.
UINT GetPrivateProfileInt(const char* section, const char* key, int defaultValue, const char* fileName);

// Sets `key` in `section` of the file to `value`, creating the file, the
// section and the key as needed; a null `value` removes the key, a null `key`
// the section. Every other line of the file keeps its bytes. The file is
// replaced in one rename of a completed and flushed file beside it, so a crash
// leaves either the old file or the new one. Answers FALSE, changing nothing,
// when the names or the value cannot be stored (line breaks, ']' in the
// section, '=' in the key), when the file exists but cannot be read or is
// read-only, or when the new file cannot be written.
BOOL WritePrivateProfileString(const char* section, const char* key, const char* value, const char* fileName);

}  // namespace win
