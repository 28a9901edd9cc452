// The .mo reader: messages found, plural forms by the catalogue's own rule, either byte
// order; catalogues cut short or made up refused without a read past their end; and the
// Polish catalogue the build writes read whole.
#include "i18n/mo_catalogue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Builds .mo catalogues in memory from lists of messages and checks what MoCatalogue makes of
// them. Plural texts are first packed into one string, moFile then lays a list of messages out as
// bytes, and a test hands those bytes to read before it asks find, findPlural or size. The tests
// of refusal start from a catalogue that reads well and cut it or overwrite part of it, so a
// refusal can come only from that change. The last test takes its bytes from a file on disk
// instead.
struct Message {
  std::string original;     // "one\0many" for a plural
  std::string translation;  // the forms, separated by NULs
};

// Strings separated by NULs: a plural's original, a plural's forms.
std::string joined(std::initializer_list<std::string_view> parts) {
  // A literal with a NUL inside would end at that NUL when turned into a string, so the parts are
  // glued here. The last NUL is dropped because moFile adds its own; at least one part is needed,
  // or pop_back would run on an empty string.
  std::string text;
  for (std::string_view part : parts) text.append(part).push_back('\0');
  text.pop_back();
  return text;
}

// Both lines matter to the tests: a charset other than UTF-8 gets the catalogue refused, and the
// rule picks among three forms.
const std::string PolishHeader =
    "Content-Type: text/plain; charset=UTF-8\n"
    "Plural-Forms: nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || "
    "n%100>=20) ? 1 : 2);\n";

// A catalogue as msgfmt lays it out (header, the two tables, the strings), with the
// messages in the order given; big-endian on request.
std::string moFile(const std::vector<Message>& messages, bool bigEndian = false) {
  std::string file;
  const auto word = [&](std::uint32_t value) {
    // Lowest byte first, or highest first when bigEndian turns the shift from i into 3 - i. Only
    // the numbers are affected; the strings are the same bytes in either order.
    for (int i = 0; i < 4; ++i) file += static_cast<char>(value >> (8 * (bigEndian ? 3 - i : i)));
  };
  const auto count = static_cast<std::uint32_t>(messages.size());
  word(0x950412de);
  word(0);
  word(count);
  word(28);
  word(28 + 8 * count);
  word(0);
  word(28 + 16 * count);
  // The strings begin after the 28-byte header and two tables of 8 bytes a message: for the four
  // messages of Sample, at 28 + 64 = 92.
  std::uint32_t at = 28 + 16 * count;
  std::string strings;
  std::vector<std::uint32_t> originals, translations;
  for (const Message& message : messages) {
    // The length leaves out the closing NUL while the offset steps over it: in Sample the empty
    // original sits at 92 with length 0, so "held" starts at 93.
    originals.insert(originals.end(), {static_cast<std::uint32_t>(message.original.size()), at});
    strings += message.original + '\0';
    at += static_cast<std::uint32_t>(message.original.size() + 1);
  }
  for (const Message& message : messages) {
    translations.insert(translations.end(),
                        {static_cast<std::uint32_t>(message.translation.size()), at});
    strings += message.translation + '\0';
    at += static_cast<std::uint32_t>(message.translation.size() + 1);
  }
  // The tables can be written only now that the offsets are known, originals before translations,
  // as the header's two table offsets promise.
  for (std::uint32_t value : originals) word(value);
  for (std::uint32_t value : translations) word(value);
  return file + strings;
}

const std::vector<Message> Sample = {
    {"", PolishHeader},
    {"held", "wstrzymana"},
    {"unknown option '%s'", "nieznana opcja \xE2\x80\x9E%s\xE2\x80\x9D"},
    {joined({"%d file", "%d files"}), joined({"%d plik", "%d pliki", "%d plik\xC3\xB3w"})},
};

// Overwrites four bytes in place, lowest first, so it fits only files built without bigEndian. The
// file keeps its size and the other offsets stay right.
void setWord(std::string& file, size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) file[at + i] = static_cast<char>(value >> (8 * i));
}

TEST(MoCatalogue, FindsMessagesAndTheirPluralForms) {
  for (bool bigEndian : {false, true}) {
    i18n::MoCatalogue catalogue;
    ASSERT_TRUE(catalogue.read(moFile(Sample, bigEndian))) << bigEndian;
    EXPECT_EQ(catalogue.size(), 3u);
    EXPECT_STREQ(catalogue.find("held"), "wstrzymana");
    EXPECT_STREQ(catalogue.find("unknown option '%s'"),
                 "nieznana opcja \xE2\x80\x9E%s\xE2\x80\x9D");
    // A lookup must match the whole original: neither a beginning of it nor a longer text will do.
    EXPECT_EQ(catalogue.find("hel"), nullptr);
    EXPECT_EQ(catalogue.find("held!"), nullptr);
    EXPECT_EQ(catalogue.find(""), nullptr);  // the header is no message
    EXPECT_STREQ(catalogue.findPlural("%d file", 1), "%d plik");
    EXPECT_STREQ(catalogue.findPlural("%d file", 3), "%d pliki");
    EXPECT_STREQ(catalogue.findPlural("%d file", 5), "%d plik\xC3\xB3w");
    EXPECT_STREQ(catalogue.findPlural("%d file", 22), "%d pliki");
    // A plural is found by its singular alone; the second half of the original is no key.
    EXPECT_EQ(catalogue.findPlural("%d files", 2), nullptr);
  }
}

TEST(MoCatalogue, SearchesEvenWhenTheFileIsNotSorted) {
  // Reversed, the header comes last. The form for 5 shows that its rule is still found: the
  // English rule would choose form 1, "%d pliki".
  std::vector<Message> unsorted(Sample.rbegin(), Sample.rend());
  i18n::MoCatalogue catalogue;
  ASSERT_TRUE(catalogue.read(moFile(unsorted)));
  EXPECT_STREQ(catalogue.find("held"), "wstrzymana");
  EXPECT_STREQ(catalogue.findPlural("%d file", 5), "%d plik\xC3\xB3w");
}

TEST(MoCatalogue, RefusesEveryCatalogueCutShort) {
  const std::string whole = moFile(Sample);
  i18n::MoCatalogue catalogue;
  // The cuts fall in the header, the tables and the strings in turn; the longest one lacks nothing
  // but the final NUL.
  for (size_t size = 0; size < whole.size(); ++size) {
    EXPECT_FALSE(catalogue.read(whole.substr(0, size))) << "cut to " << size << " bytes";
    EXPECT_EQ(catalogue.find("held"), nullptr);
  }
  EXPECT_TRUE(catalogue.read(whole));
}

TEST(MoCatalogue, RefusesMadeUpTablesAndStrings) {
  const std::string whole = moFile(Sample);
  // Each table entry is a length and then an offset, 4 bytes each, so + 8 is the length of the
  // second entry, "held", and + 8 + 4 its offset.
  const size_t originals = 28, translations = 28 + 8 * Sample.size();
  struct Fault {
    const char* what;
    std::function<void(std::string&)> make;
  };
  const Fault faults[] = {
      {"another magic number", [](std::string& f) { setWord(f, 0, 0x12345678); }},
      {"a revision not read", [](std::string& f) { setWord(f, 4, 2u << 16); }},
      {"a count past the end", [](std::string& f) { setWord(f, 8, 0xffffffff); }},
      {"the originals' table past the end", [](std::string& f) { setWord(f, 12, 0xfffffff0); }},
      {"the translations' table past the end",
       [](std::string& f) { setWord(f, 16, static_cast<std::uint32_t>(f.size() - 8)); }},
      {"a string past the end",
       [&](std::string& f) {
         setWord(f, originals + 8 + 4, static_cast<std::uint32_t>(f.size()));
       }},
      {"a length past the end", [&](std::string& f) { setWord(f, translations + 8, 0x7fffffff); }},
      {"an offset and length that wrap around 32 bits",
       [&](std::string& f) {
         // 0x20 + 0xfffffff0 is 0x10 in 32 bits, which would look like an end well inside the
         // file. A check of the sum must not wrap.
         setWord(f, translations + 8, 0x20);
         setWord(f, translations + 12, 0xfffffff0);
       }},
      {"a string without its NUL",
       [&](std::string& f) { setWord(f, originals + 8, 3); }},  // "hel" then 'd', no NUL
      {"the header in another charset",
       [](std::string& f) {
         // Both texts are 13 characters long, so no offset moves and the charset is the only thing
         // wrong.
         const size_t at = f.find("charset=UTF-8");
         f.replace(at, 13, "charset=CP852");
       }},
  };
  for (const Fault& fault : faults) {
    std::string file = whole;
    fault.make(file);
    i18n::MoCatalogue catalogue;
    EXPECT_FALSE(catalogue.read(file)) << fault.what;
    EXPECT_EQ(catalogue.size(), 0u) << fault.what;
    EXPECT_EQ(catalogue.find("held"), nullptr) << fault.what;
  }
}

TEST(MoCatalogue, LeavesOutTranslationsThatWouldMisleadPrintf) {
  const std::vector<Message> messages = {
      {"", PolishHeader},
      {"cannot open %s", "nie można otworzyć %s: %s"},  // one argument more
      {"cannot read %s: %s", "nie można czytać %s%n"},  // writes through an argument
      {"drop here", "upuść tutaj %s"},  // asks for an argument that was never passed
      {"empty", ""},
      {"held", "wstrzymana"},
      {"scale %d of %d", "skala %2$d z %1$d"},  // the order may change
      {joined({"%d bit", "%d bits"}), joined({"%d bit", "%s bity", "%d bit\xC3\xB3w"})},
      {joined({"%d dot", "%d dots"}), joined({"%d kropka", "%d kropki"})},  // two forms of three
  };
  i18n::MoCatalogue catalogue;
  ASSERT_TRUE(catalogue.read(moFile(messages)));
  EXPECT_EQ(catalogue.find("cannot open %s"), nullptr);
  EXPECT_EQ(catalogue.find("cannot read %s: %s"), nullptr);
  EXPECT_EQ(catalogue.find("drop here"), nullptr);
  EXPECT_EQ(catalogue.find("empty"), nullptr);
  EXPECT_STREQ(catalogue.find("held"), "wstrzymana");
  EXPECT_STREQ(catalogue.find("scale %d of %d"), "skala %2$d z %1$d");
  // Form 1, the one for 2, asks for %s where the original passes %d. One bad form drops the whole
  // message, as the size below confirms.
  EXPECT_EQ(catalogue.findPlural("%d bit", 2), nullptr);
  // A form the catalogue lacks leaves the English to the caller; the others stand.
  EXPECT_STREQ(catalogue.findPlural("%d dot", 2), "%d kropki");
  EXPECT_EQ(catalogue.findPlural("%d dot", 5), nullptr);
  // Left are "held", "scale %d of %d" and "%d dot"; a plural that lacks a form still counts.
  EXPECT_EQ(catalogue.size(), 3u);
}

TEST(MoCatalogue, ReadsThePolishCatalogueWhole) {
  std::FILE* file = std::fopen(LIFE_TEST_POLISH_CATALOGUE, "rb");
  ASSERT_NE(file, nullptr) << LIFE_TEST_POLISH_CATALOGUE;
  std::string bytes;
  char buffer[4096];
  for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
    bytes.append(buffer, got);
  std::fclose(file);
  ASSERT_GE(bytes.size(), 28u);
  // Bytes 8 to 11 hold the number of messages, read here lowest byte first. The casts to unsigned
  // char keep bytes above 127 from turning negative, and the count must be taken before bytes is
  // moved away below.
  const std::uint32_t count =
      static_cast<unsigned char>(bytes[8]) | static_cast<unsigned char>(bytes[9]) << 8 |
      static_cast<unsigned char>(bytes[10]) << 16 |
      static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[11])) << 24;
  i18n::MoCatalogue catalogue;
  ASSERT_TRUE(catalogue.read(std::move(bytes)));
  // Every message but the header kept: none refused for its arguments.
  EXPECT_EQ(catalogue.size(), count - 1);
  EXPECT_STREQ(catalogue.find("unknown option '%s'"), "nieznana opcja \xE2\x80\x9E%s\xE2\x80\x9D");
  const char* pace = "pace: %d generation a second";
  EXPECT_STREQ(catalogue.findPlural(pace, 1), "tempo: %d pokolenie na sekund\xC4\x99");
  EXPECT_STREQ(catalogue.findPlural(pace, 3), "tempo: %d pokolenia na sekund\xC4\x99");
  // 12 ends in 2 but lies between 10 and 19, so it takes the last form and not the one for 3.
  EXPECT_STREQ(catalogue.findPlural(pace, 12), "tempo: %d pokole\xC5\x84 na sekund\xC4\x99");
}

}  // namespace
