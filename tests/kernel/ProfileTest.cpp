/*
 * Tests the profile (.ini) functions on two levels: ProfileIntFromText and SetProfileValue work on
 * text in memory, and the functions with Private in their name work on files. Reading takes the
 * first matching section and key, and falls back to the default if there is none. Writing edits a
 * single line and leaves the rest of the text byte for byte as it was. A refused or failed write
 * must leave the old file in place.
 */
#include "platform/kernel/Profile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <string>

#include "platform/kernel/File.h"
#include "platform/kernel/ProfileText.h"
#include "tests/support/TempDirectory.h"

namespace {

using testsupport::ReadBytes;
using testsupport::TempDirectory;
using testsupport::WriteBytes;

// Two sections match "General". The first is written in lower case with blanks around its name,
// key and value, so a lookup of Gamma must give 0.8, not the 9 of the later section or the 2.0 of
// [Other].
const char* const sample =
    "; settings\r\n"
    "[Other]\r\n"
    "Gamma=2.0\r\n"
    "\r\n"
    "[ general ]\r\n"
    "  gamma =  0.8  \r\n"
    "OnTop=1\r\n"
    "Empty=\r\n"
    "\r\n"
    "[General]\r\n"
    "Gamma=9\r\n";

TEST(Profile, ReadsTheFirstMatchIgnoringCaseAndBlanksAndCutsToTheBuffer) {
  TempDirectory dir;
  const std::string path = dir / "vantr.ini";
  WriteBytes(path, sample);
  struct Case {
    const char* file;
    const char* section;
    const char* key;
    const char* defaultText;
    int size;
    const char* expected;
  };
  const std::string missing = dir / "missing.ini";
  // The size includes the terminating null: 3 leaves room for "0." and 4 cuts the default "abcdef"
  // to "abc". An empty value counts as found and does not bring in the default. A null default
  // reads as an empty text, and the word in the comment line is no section.
  const Case cases[] = {
      {path.c_str(), "General", "Gamma", "1.0", 20, "0.8"},    {path.c_str(), "GENERAL", "GAMMA", "1.0", 3, "0."},
      {path.c_str(), "General", "Empty", "x", 20, ""},         {path.c_str(), "General", "Missing", "1.0", 20, "1.0"},
      {path.c_str(), "General", "Missing", nullptr, 20, ""},   {path.c_str(), "Nowhere", "Gamma", "abcdef", 4, "abc"},
      {path.c_str(), "Other", "Gamma", "", 20, "2.0"},         {path.c_str(), "settings", "x", "d", 20, "d"},
      {missing.c_str(), "General", "Gamma", "1.0", 20, "1.0"},
  };
  for (const Case& c : cases) {
    char buffer[32];
    // The filling makes a write past the given size visible. The largest size in the table is 20,
    // so buffer[c.size] stays inside the 32 bytes.
    std::memset(buffer, '#', sizeof buffer);
    const int copied = win::GetPrivateProfileString(c.section, c.key, c.defaultText, buffer, c.size, c.file);
    EXPECT_STREQ(buffer, c.expected) << c.section << "/" << c.key << " size " << c.size;
    EXPECT_EQ(copied, static_cast<int>(std::strlen(c.expected))) << c.section << "/" << c.key;
    EXPECT_EQ(buffer[c.size], '#') << "wrote past the buffer for " << c.key;
  }
}

TEST(Profile, IntegerReaderTakesBlanksSignAndDigitsUpToTheFirstOther) {
  struct Case {
    const char* text;
    std::int32_t expected;
  };
  // Reading stops at the first character that is no digit, so "0x10" gives 0. 4294967297 is 2^32 +
  // 1 and wraps to 1 in 32 bits.
  const Case cases[] = {{"30", 30}, {"  -25", -25}, {"+7", 7},  {"12abc", 12}, {"abc", 0},
                        {"", 0},    {"-", 0},       {"$10", 0}, {"0x10", 0},   {"4294967297", 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(static_cast<std::int32_t>(win::ProfileIntFromText(c.text)), c.expected) << '"' << c.text << '"';
  }
  TempDirectory dir;
  WriteBytes(dir / "p.ini", "[General]\nOpenX= -25 \nOpenY=junk\n");
  const std::string path = dir / "p.ini";
  EXPECT_EQ(static_cast<std::int32_t>(win::GetPrivateProfileInt("general", "OpenX", 30, path.c_str())), -25);
  // A key that exists but holds no number gives 0. The default 30 is for a missing key, as the
  // next line shows.
  EXPECT_EQ(win::GetPrivateProfileInt("General", "OpenY", 30, path.c_str()), 0u);
  EXPECT_EQ(win::GetPrivateProfileInt("General", "OpenZ", 30, path.c_str()), 30u);
}

TEST(Profile, AWriteChangesOnlyItsOwnLine) {
  struct Case {
    const char* what;
    const char* before;
    const char* section;
    const char* key;
    const char* value;
    const char* after;
  };
  // A null value removes the key, and a null key removes the whole section with its lines. An
  // added line takes the line ending the file already uses. An unfinished last line is completed
  // before anything is put after it: a lone carriage return becomes "\r\n", and a new section is
  // set off by a blank line.
  const Case cases[] = {
      {"replace keeps spelling and indent", "[A]\n x=1\n  Key = old \n;c\n", "a", "KEY", "new",
       "[A]\n x=1\n  Key=new\n;c\n"},
      {"add after the last line of the section", "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n", "A", "z", "3",
       "[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=2\r\n"},
      {"add to an empty section", "[A]\n[B]\n", "A", "k", "v", "[A]\nk=v\n[B]\n"},
      {"new section at the end", "[A]\nx=1", "B", "k", "v", "[A]\nx=1\n\n[B]\nk=v\n"},
      {"new file", "", "General", "OnTop", "0", "[General]\nOnTop=0\n"},
      {"unterminated last key", "[A]\nx=1", "A", "x", "2", "[A]\nx=2"},
      {"remove a key", "[A]\nx=1\ny=2\n", "A", "x", nullptr, "[A]\ny=2\n"},
      {"remove a section", "[A]\nx=1\n[B]\ny=2\n", "A", nullptr, nullptr, "[B]\ny=2\n"},
      {"only the first of two sections", "[A]\nx=1\n[a]\nx=1\n", "A", "x", "2", "[A]\nx=2\n[a]\nx=1\n"},
      {"after a bare carriage return at the end", "[A]\nx=1\r", "A", "k", "v", "[A]\nx=1\r\nk=v\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(win::SetProfileValue(c.before, c.section, c.key, c.value), c.after) << c.what;
  }
}

TEST(Profile, WritesReplaceTheFileWholeAndRefuseWhatCannotBeStored) {
  TempDirectory dir;
  const std::string path = dir / "vantr.ini";
  EXPECT_EQ(win::WritePrivateProfileString("General", "AutoPlay", "1", path.c_str()), win::TRUE);
  EXPECT_EQ(ReadBytes(path), "[General]\nAutoPlay=1\n");
  WriteBytes(path, sample);
  EXPECT_EQ(win::WritePrivateProfileString("General", "OnTop", "0", path.c_str()), win::TRUE);
  std::string expected = sample;
  // 7 is the length of "OnTop=1", so the replacement changes one digit and keeps the CRLF endings
  // around it.
  expected.replace(expected.find("OnTop=1"), 7, "OnTop=0");
  EXPECT_EQ(ReadBytes(path), expected);

  // A line break in a value would split it into two lines when the file is read again. In the same
  // way a ']' would end the section name early, an '=' would end the key, and a leading ';' would
  // turn the line into a comment.
  for (const char* value : {"a\nb", "a\rb"}) {
    EXPECT_EQ(win::WritePrivateProfileString("General", "OnTop", value, path.c_str()), win::FALSE);
  }
  EXPECT_EQ(win::WritePrivateProfileString("Gen]eral", "x", "1", path.c_str()), win::FALSE);
  EXPECT_EQ(win::WritePrivateProfileString("General", "x=y", "1", path.c_str()), win::FALSE);
  EXPECT_EQ(win::WritePrivateProfileString("General", " ;comment", "1", path.c_str()), win::FALSE);

  // Ten bytes are fewer than the new text needs, so the write breaks off partway. The comparison
  // below shows that the old contents survive this.
  win::SetWriteLimitForTesting(10);
  EXPECT_EQ(win::WritePrivateProfileString("General", "OnTop", "1", path.c_str()), win::FALSE);
  win::SetWriteLimitForTesting(-1);
  ::chmod(path.c_str(), 0444);
  EXPECT_EQ(win::WritePrivateProfileString("General", "OnTop", "1", path.c_str()), win::FALSE);
  EXPECT_EQ(ReadBytes(path), expected);
  // No temporary file may be left behind by the successful or the failed writes.
  EXPECT_EQ(dir.Listing(), "vantr.ini");
}

TEST(Profile, NullNamesListTheSectionsOrTheKeys) {
  TempDirectory dir;
  const std::string path = dir / "p.ini";
  WriteBytes(path, "[A]\nx=1\nyy=2\n[B]\n");
  char buffer[16];
  EXPECT_EQ(win::GetPrivateProfileString("A", nullptr, "", buffer, sizeof buffer, path.c_str()), 5);
  // Names are separated by nulls, and one more null ends the list. The returned 5 counts x, yy and
  // their own nulls but not the final one. The explicit length keeps std::string from stopping at
  // the first null.
  EXPECT_EQ(std::string(buffer, 6), std::string("x\0yy\0\0", 6));
  // The list "A", "B" with its nulls needs exactly 5 bytes, so a buffer of that size must hold it
  // uncut.
  EXPECT_EQ(win::GetPrivateProfileString(nullptr, nullptr, "", buffer, 5, path.c_str()), 4);
  EXPECT_EQ(std::string(buffer, 5), std::string("A\0B\0\0", 5));
}

}  // namespace
