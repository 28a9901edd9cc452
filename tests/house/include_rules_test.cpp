// The include directions: the table's rows, "/**", single headers, rows that are missing
// or cannot be read, and what the failure says to whoever adds a folder.
#include "tests/house/include_rules.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace house {
namespace {

constexpr const char* Table = R"(
# a comment line
life              -
view              life runtime   # a comment after the row
devices           runtime
devices/sdl       devices runtime
devices/web       runtime devices/display_palette.h
tests/**          *
)";

struct Case {
  const char* file;
  const char* included;
  bool allowed;
};

TEST(IncludeRules, JudgesEachArrowByTheRowOfTheIncludingFolder) {
  const IncludeRules rules(Table);
  const Case cases[] = {
      {"life/board.cpp", "life/board.h", true},  // its own folder, with "-"
      {"life/board.cpp", "runtime/screen.h", false},
      {"view/board_screen.cpp", "runtime/screen.h", true},
      {"view/board_screen.cpp", "devices/headless/headless_device.h", false},
      {"devices/sdl/window.cpp", "devices/frame_scaler.h", true},
      // A folder brings only its own headers: devices does not bring devices/sdl.
      {"devices/screenshot.cpp", "devices/sdl/sdl_device.h", false},
      {"devices/web/web_device.h", "devices/display_palette.h", true},
      {"devices/web/web_device.h", "devices/frame_scaler.h", false},
      {"tests/view/chart_test.cpp", "devices/sdl/sdl_device.h", true},
      {"tests/devices/sdl/keys_test.cpp", "app/program.h", true},  // "/**" reaches every depth
  };
  for (const Case& c : cases) {
    EXPECT_EQ(!rules.violation(c.file, c.included).has_value(), c.allowed)
        << c.file << " including " << c.included;
  }
}

TEST(IncludeRules, AWrongArrowNamesWhatTheFolderMayIncludeAndTheRowToChange) {
  const auto why = IncludeRules(Table).violation("view/x.cpp", "devices/sdl/sdl_device.h");
  ASSERT_TRUE(why.has_value());
  EXPECT_NE(why->find("view may include only from itself and life runtime"), std::string::npos)
      << *why;
  EXPECT_NE(why->find("not from devices/sdl"), std::string::npos) << *why;
  EXPECT_NE(why->find("the row of view"), std::string::npos) << *why;
}

TEST(IncludeRules, AFolderWithoutARowIsToldTheLineToAdd) {
  // Even a file that includes only from its own folder: the new folder must say where it stands.
  const auto why =
      IncludeRules(Table).violation("devices/gif/gif_writer.cpp", "devices/gif/gif_writer.h");
  ASSERT_TRUE(why.has_value());
  EXPECT_NE(why->find("devices/gif has no row"), std::string::npos) << *why;
  EXPECT_NE(why->find("add a line \"devices/gif  <"), std::string::npos) << *why;
}

TEST(IncludeRules, RowsThatCannotBeReadAreRefusedWithTheirLine) {
  EXPECT_THROW(IncludeRules("life -\nview\n"), std::runtime_error);  // says nothing
  try {
    IncludeRules("life -\nview life\nview runtime\n");
    FAIL() << "a second row for view was taken";
  } catch (const std::runtime_error& fault) {
    EXPECT_STREQ(fault.what(), "line 3: a second row for view");
  }
}

}  // namespace
}  // namespace house
