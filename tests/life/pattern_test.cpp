// Pattern files: well-known patterns written out in both formats and checked cell for cell
// where they land, the refusals with their line, the rule spellings, and the board written
// as RLE and read back.
#include "life/pattern.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "life/evolution.h"
#include "tests/support/engine_doubles.h"
#include "tests/support/plain_step.h"

namespace life {
namespace {

// Rows of '.' and 'O'; the art's top-left cell is expected at (top, left) on the board.
void expectOnBoard(const Board& board, const std::string& art, int top, int left) {
  // getline drops the line ends, and the newline that closes the art adds no extra row.
  std::vector<std::string> rows;
  std::istringstream in(art);
  for (std::string row; std::getline(in, row);) rows.push_back(row);
  for (int row = 1; row <= InteriorRows; ++row) {
    for (int column = 1; column <= InteriorColumns; ++column) {
      // Board positions count from 1 and the art from 0. The sign checks must come before the
      // casts to size_t, since a negative offset would turn into a huge index. A place past the
      // end of a short row, or outside the art altogether, is expected dead, so stray cells
      // anywhere in the interior fail too.
      const int r = row - top, c = column - left;
      const bool want = r >= 0 && r < static_cast<int>(rows.size()) && c >= 0 &&
                        c < static_cast<int>(rows[static_cast<size_t>(r)].size()) &&
                        rows[static_cast<size_t>(r)][static_cast<size_t>(c)] == 'O';
      // A failed ASSERT returns from this helper only, so the caller wraps the call in
      // ASSERT_NO_FATAL_FAILURE to stop as well.
      ASSERT_EQ(board.alive(row, column), want) << "row " << row << ", column " << column;
    }
  }
}

// Used twice: as the picture expected on the board and, appended to a comment header, as the
// plaintext input itself.
const char* const GunArt =
    "........................O...........\n"
    "......................O.O...........\n"
    "............OO......OO............OO\n"
    "...........O...O....OO............OO\n"
    "OO........O.....O...OO..............\n"
    "OO........O...O.OO....O.O...........\n"
    "..........O.....O.......O...........\n"
    "...........O...O....................\n"
    "............OO......................\n";

// Cells after the last live one of a row are left out, so "24bo$" stands for a full row of 36. The
// sixth row breaks across two lines after "4b", which must not end the row.
const char* const GunRle =
    "#N Gosper glider gun\n"
    "#O Bill Gosper\n"
    "#C The first gun found: a glider every 30 generations.\n"
    "x = 36, y = 9, rule = B3/S23\n"
    "24bo$22bobo$12b2o6b2o12b2o$11bo3bo4b2o12b2o$2o8bo5bo3b2o$2o8bo3bob2o4b\n"
    "obo$10bo5bo7bo$11bo3bo$12b2o!\n";

// A pattern is centred by its box, with the odd cell of space going below and to the right: top =
// (90 - rows) / 2 + 1 and left = (100 - columns) / 2 + 1, in whole numbers. The gun, 9 x 36, lands
// at 81 / 2 + 1 = 41 and 64 / 2 + 1 = 33.
struct KnownPattern {
  const char* name;
  const char* text;
  int rows, columns;
  int live;
  int top, left;  // where the top-left cell of the box lands
  const char* art;
};

// The box comes from the RLE header even where the runs fill less of it: "12bo3$bo11bo$13o!"
// writes rows 1, 4 and 5 of a box of six, as 3$ ends one row and skips two. In "5\no" the count
// and its letter stand on different lines and still make one run of five. Plaintext has no header,
// so blank lines inside the picture count as rows while those at the end do not: the two blocks
// make 6 rows.
const KnownPattern KnownPatterns[] = {
    {"glider RLE", "#N Glider\nx = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n", 3, 3, 5, 44, 49,
     ".O.\n..O\nOOO\n"},
    {"blinker, rule in small letters", "x = 3, y = 1, rule = b3/s23\n3o!", 1, 3, 3, 45, 49,
     "OOO\n"},
    {"Gosper glider gun RLE", GunRle, 9, 36, 36, 41, 33, GunArt},
    {"Gosper glider gun plaintext", "!Name: Gosper glider gun\n!\n" /* the art below */, 9, 36, 36,
     41, 33, GunArt},
    {"multi-digit runs and row-end counts", "x = 14, y = 6\n12bo3$bo11bo$13o!\n", 6, 14, 16, 43, 44,
     "............O.\n..............\n..............\n.O...........O\nOOOOOOOOOOOOO.\n"},
    {"runs split across lines and blanks", "x = 5, y = 2\n2o\n3b$ 5\no\n!\n", 2, 5, 7, 45, 48,
     "OO...\nOOOOO\n"},
    {"comments, CRLF, a comment among the runs, text after the end",
     "#C one\r\n#C two\r\nx=3,y=3\r\nbo$\r\n#C in between\r\n2bo$3o!  trailing words\r\nmore "
     "words\r\n",
     3, 3, 5, 44, 49, ".O.\n..O\nOOO\n"},
    {"plaintext glider, short rows padded", "!Name: Glider\n!\n.O\n..O\nOOO\n", 3, 3, 5, 44, 49,
     ".O.\n..O\nOOO\n"},
    {"plaintext with a blank line inside and '*' cells", "!two blocks\n**\n**\n\n\n..OO\n..OO\n\n",
     6, 4, 8, 43, 49, "OO\nOO\n\n\n..OO\n..OO\n"},
    {"a header box wider than the cells", "x = 10, y = 4\no!\n", 4, 10, 1, 44, 46, "O\n"},
    {"the whole board", "x = 100, y = 90, rule = 23/3:T100,90\no98bo89$99bo!\n", 90, 100, 3, 1, 1,
     ""},
    {"empty", "x = 0, y = 0\n!\n", 0, 0, 0, 46, 51, ""},
    // Editors on Windows save UTF-8 with a byte-order mark.
    {"RLE after a byte-order mark", "\xEF\xBB\xBFx = 3, y = 1\n3o!\n", 1, 3, 3, 45, 49, "OOO\n"},
    {"plaintext after a byte-order mark", "\xEF\xBB\xBF.O\r\nOO\r\n", 2, 2, 3, 45, 50, ".O\nOO\n"},
    {"the older rule line, Conway's", "#r 23/3\nx = 3, y = 1\n3o!\n", 1, 3, 3, 45, 49, "OOO\n"},
};

TEST(PatternTest, KnownPatternsLandCellForCell) {
  for (const KnownPattern& known : KnownPatterns) {
    SCOPED_TRACE(known.name);
    std::string text = known.text;
    // The art is joined on here because the table holds only the comment lines of this entry. The
    // name is the link between them, so it has to be changed in both places.
    if (std::string(known.name) == "Gosper glider gun plaintext") text += GunArt;
    Pattern pattern;
    PatternError error;
    ASSERT_TRUE(readPattern(text, pattern, error)) << error.line << ": " << error.message;
    EXPECT_EQ(pattern.rows, known.rows);
    EXPECT_EQ(pattern.columns, known.columns);

    auto state = std::make_unique<LifeState>();
    // All cells start alive, the border included, so the checks below also show that placing a
    // pattern clears what was there.
    for (int row = 0; row < BoardRows; ++row) {
      for (int column = 0; column < BoardColumns; ++column)
        state->CurrentBoard.setCell(row, column, 1);
    }
    placePattern(*state, pattern);
    EXPECT_EQ(state->LiveCount, known.live);
    EXPECT_EQ(state->DeadCount, 9000 - known.live);
    // This entry has no art. The three corners together with the live count of 3 checked above
    // leave no room for another live cell.
    if (std::string(known.name) == "the whole board") {
      EXPECT_TRUE(state->CurrentBoard.alive(1, 1) && state->CurrentBoard.alive(1, 100) &&
                  state->CurrentBoard.alive(90, 100));
    } else {
      ASSERT_NO_FATAL_FAILURE(expectOnBoard(state->CurrentBoard, known.art, known.top, known.left));
    }
    // The border rows were filled with live cells as well and have to come out dead.
    for (int column = 0; column < BoardColumns; ++column) {
      EXPECT_FALSE(state->CurrentBoard.alive(0, column) || state->CurrentBoard.alive(91, column))
          << column;
    }
  }
}

// The gun really is the gun: back to its own shape every 30 generations with one more
// glider each time; and on the torus its gliders come round into it, which the plain step
// must follow exactly.
TEST(PatternTest, GliderGunRunsOnTheTorusAsThePlainStepDoes) {
  Pattern gun;
  PatternError error;
  ASSERT_TRUE(readPattern(GunRle, gun, error));
  auto state = std::make_unique<LifeState>();
  placePattern(*state, gun);
  auto plain = std::make_unique<support::PlainBoards>();
  // The plain boards start from the placed gun, so both steppers run from the same cells and any
  // later difference comes from the stepping.
  for (int row = 1; row <= 90; ++row) {
    for (int column = 1; column <= 100; ++column)
      plain->current[row][column] = state->CurrentBoard.cell(row, column);
  }
  support::SilentSpeaker speaker;
  // A glider moves one cell diagonally in four generations, so 90 rows take it 360. A run of 400
  // leaves time for the first one to go round the torus and reach the gun from the other side.
  for (int generation = 1; generation <= 400; ++generation) {
    stepGeneration(*state, speaker);
    support::plainStep(*plain);
    for (int row = 1; row <= 90; ++row) {
      for (int column = 1; column <= 100; ++column) {
        ASSERT_EQ(state->CurrentBoard.cell(row, column), plain->current[row][column])
            << "generation " << generation << ", row " << row << ", column " << column;
      }
    }
    ASSERT_EQ(state->LiveCount, plain->live) << "generation " << generation;
    // The board then holds the gun's 36 cells and one glider of 5. The pattern counts its cells
    // from 0 while the gun's box on the board starts at (41, 33), hence the offsets in the
    // comparison.
    if (generation == 30) {
      EXPECT_EQ(state->LiveCount, 36 + 5);
      // The gun's box holds the gun again; the new glider has just left it below.
      for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < 36; ++column) {
          EXPECT_EQ(state->CurrentBoard.alive(41 + row, 33 + column), gun.alive(row, column))
              << row << "," << column;
        }
      }
    }
  }
}

// Letter case, blanks, the order of the two halves and the order of the digits make no difference,
// and without letters the survival digits come first, as in "23/3". A torus suffix is accepted
// even when its size is not the board's, as ":t50" shows, but it needs a size and nothing may
// follow it. The refusal quotes the rule as it was written.
TEST(PatternTest, RuleSpellings) {
  const struct {
    const char* rule;
    bool accepted;
  } rules[] = {
      {"B3/S23", true},
      {"b3/s23", true},
      {"23/3", true},
      {"B3/S23:T100,90", true},
      {"S23/B3", true},
      {"B3/S32", true},
      {"b3/s23:t50", true},
      {"B 3 / S 2 3", true},
      {"B36/S23", false},
      {"23/36", false},
      {"B3/S2", false},
      {"B3/S23:T", false},
      {"B3/S23:T100,90x", false},
      {"B3/S2:P36,9", false},
      {"Life", false},
      {"", false},
      {"B3/S23/G", false},
  };
  for (const auto& r : rules) {
    const std::string text = std::string("x = 3, y = 1, rule = ") + r.rule + "\n3o!\n";
    Pattern pattern;
    PatternError error;
    EXPECT_EQ(readPattern(text, pattern, error), r.accepted) << r.rule;
    if (!r.accepted) {
      EXPECT_EQ(error.line, 1) << r.rule;
      EXPECT_EQ(error.message, std::string("the rule '") + r.rule + "' is not Conway's B3/S23");
    }
  }
}

// Conway's rule on a grid the board is not: the refusal blames the grid, not the rule.
TEST(PatternTest, ConwaysRuleOnAnotherGridIsRefusedForTheGrid) {
  // The last case names the board's own size and is still refused, as it is the kind of grid that
  // counts. The rule is judged before the grid: "B3/S2:P36,9" among the spellings above gets the
  // message about the rule.
  const struct {
    const char* rule;
    const char* message;
  } cases[] = {
      {"B3/S23:P36,9",
       "the rule 'B3/S23:P36,9' is Conway's on a bounded plane; the board is a torus"},
      {"23/3:p100,90",
       "the rule '23/3:p100,90' is Conway's on a bounded plane; the board is a torus"},
      {"B3/S23:K100,90",
       "the rule 'B3/S23:K100,90' is Conway's on another grid; the board is a torus"},
  };
  for (const auto& c : cases) {
    Pattern pattern;
    PatternError error;
    EXPECT_FALSE(
        readPattern(std::string("x = 3, y = 1, rule = ") + c.rule + "\n3o!\n", pattern, error));
    EXPECT_EQ(error.message, c.message);
  }
}

// "#r" gives the rule in the format's older files, before the header or among the runs.
TEST(PatternTest, TheOlderRuleLineIsCheckedAsTheHeadersRule) {
  // The line reported is that of the "#r" itself. In the second case the header's rule is
  // Conway's, which does not make up for the other one; in the third the rule comes after the
  // first row of runs and is still checked.
  const struct {
    const char* text;
    int line;
    const char* message;
  } cases[] = {
      {"#r 34/34\nx = 3, y = 1\n3o!\n", 1, "the rule '34/34' is not Conway's B3/S23"},
      {"#C fine\n#r B36/S23\nx = 3, y = 1, rule = B3/S23\n3o!\n", 2,
       "the rule 'B36/S23' is not Conway's B3/S23"},
      {"x = 3, y = 2\n3o$\n#r 34/34\n3o!\n", 3, "the rule '34/34' is not Conway's B3/S23"},
  };
  for (const auto& c : cases) {
    Pattern pattern;
    PatternError error;
    EXPECT_FALSE(readPattern(c.text, pattern, error)) << c.text;
    EXPECT_EQ(error.line, c.line) << c.text;
    EXPECT_EQ(error.message, c.message) << c.text;
  }
}

// Values from the file are quoted escaped and cut: a refusal is one line a terminal only shows.
TEST(PatternTest, HostileHeaderValuesAreQuotedSafely) {
  // An escape sequence that asks a terminal to set its clipboard, so it must not reach the output
  // in its raw form.
  const std::string clipboard = "\x1b]52;c;aGk=\x07";
  // The text with a NUL is given its length, 23, because a string built from a plain literal would
  // end at the NUL. The long rule is cut to 119 digits and an ellipsis, 120 characters in all.
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {"x = 3, y = 1, rule = B3/S23" + clipboard + "\n3o!\n",
       "the rule 'B3/S23\\x1b]52;c;aGk=\\x07' is not Conway's B3/S23"},
      {"x = 3, y = 1, " + std::string("\x1b[31mred", 8) + " = 1\n3o!\n",
       "unknown header item '\\x1b[31mred'"},
      {std::string("x = 3, y = 1\0 oops\n3o!\n", 23),
       "the size y = '1\\x00 oops' is not a whole number"},
      {"x = 3, y = 1, rule = " + std::string(1'000'000, '9') + "\n3o!\n",
       "the rule '" + std::string(119, '9') + "\u2026' is not Conway's B3/S23"},
  };
  for (const auto& c : cases) {
    Pattern pattern;
    PatternError error;
    EXPECT_FALSE(readPattern(c.text, pattern, error));
    EXPECT_EQ(error.message, c.message);
  }
}

TEST(PatternTest, MalformedTextsAreRefusedWithTheirLine) {
  // Each text is over the board's limit by one in a single direction: 91 rows of one cell, and 90
  // rows of 101 cells.
  std::string ninetyOneRows;
  for (int i = 0; i < 91; ++i) ninetyOneRows += "O\n";
  std::string ninetyRowsOf101;
  for (int i = 0; i < 90; ++i) ninetyRowsOf101 += std::string(101, '.') + "\n";
  const struct {
    std::string text;
    int line;
    const char* message;
  } cases[] = {
      {"", 0, "empty: no pattern in it"},
      {"\n  \n", 0, "empty: no pattern in it"},
      {"hello\n", 1, "neither an RLE header (x = ...) nor a plaintext row of . and O"},
      {"#C just comments\n", 0, "no RLE header line (x = ..., y = ...)"},
      // Life 1.0x files open with # as RLE does, but hold coordinates or picture blocks.
      {"#Life 1.06\n0 0\n1 0\n", 1,
       "a file in the Life 1.06 format, which is not read: only RLE (.rle) and plaintext "
       "(.cells) patterns are"},
      {"\n#Life 1.05\n#P 0 0\n.*\n", 2,
       "a file in the Life 1.05 format, which is not read: only RLE (.rle) and plaintext "
       "(.cells) patterns are"},
      {"x = 3\n3o!\n", 1, "the header needs both x = and y ="},
      {"x = 3, y = two\n3o!\n", 1, "the size y = 'two' is not a whole number"},
      {"x = 3, y = -1\n3o!\n", 1, "the size y = '-1' is not a whole number"},
      {"x = 3, y = 1, z = 2\n3o!\n", 1, "unknown header item 'z'"},
      {"x = 3 y = 1\n3o!\n", 1, "the size x = '3 y = 1' is not a whole number"},
      {"x = 101, y = 1\n!\n", 1, "the pattern is 101 x 1, larger than the 100 x 90 board"},
      {"#C big\nx = 5, y = 91\n!\n", 2, "the pattern is 5 x 91, larger than the 100 x 90 board"},
      {"x = 1000000, y = 3\n!\n", 1, "the pattern is 1000000 x 3, larger than the 100 x 90 board"},
      {"x = 4294967297, y = 3\n!\n", 1,
       "the pattern is more than 1000000 x 3, larger than the 100 x 90 board"},
      {"x = 99999999999999999999999, y = 3\n!\n", 1,
       "the pattern is more than 1000000 x 3, larger than the 100 x 90 board"},
      {"x = 3, y = 1\n4o!\n", 2, "row 1 is longer than x = 3"},
      {"x = 3, y = 2\n3o$\nb3o!\n", 3, "row 2 is longer than x = 3"},
      {"x = 3, y = 1\no$o!\n", 2, "more rows than y = 1"},
      {"x = 3, y = 1\n3o\n", 2, "the runs end without '!' (a truncated file?)"},
      {"x = 3, y = 1\n3o2\n", 2, "a run count with nothing after it"},
      {"x = 3, y = 1\no?o!\n", 2, "unexpected '?' in the runs"},
      {"x = 3, y = 1\no\x01o!\n", 2, "unexpected 0x01 in the runs"},
      {"x = 3, y = 1\n0o!\n", 2, "a run count of 0"},
      {"!c\n.O.\n.X.\n", 3, "unexpected 'X' in a plaintext row"},
      {".O.\n.O. .\n", 2, "unexpected ' ' in a plaintext row"},
      {ninetyOneRows, 0, "the pattern is 1 x 91, larger than the 100 x 90 board"},
      {std::string(101, 'O') + "\n", 0, "the pattern is 101 x 1, larger than the 100 x 90 board"},
      {ninetyRowsOf101, 0, "the pattern is 101 x 90, larger than the 100 x 90 board"},
      {"O\n\n" + ninetyOneRows, 0, "the pattern is 1 x 93, larger than the 100 x 90 board"},
  };
  for (const auto& c : cases) {
    Pattern pattern;
    // A value that none of these texts would give, so a pattern filled in part before the refusal
    // would show.
    pattern.rows = 7;  // a refusal leaves the pattern as it was
    PatternError error;
    EXPECT_FALSE(readPattern(c.text, pattern, error)) << c.text;
    EXPECT_EQ(error.line, c.line) << c.text;
    EXPECT_EQ(error.message, c.message) << c.text;
    EXPECT_EQ(pattern.rows, 7) << c.text;
  }
}

// Deterministic boards for the round trip: a fixed LCG, printed seed in the trace.
std::unique_ptr<LifeState> boardFilled(uint32_t seed, int percent) {
  // Unsigned arithmetic wraps at 2^32, which makes the sequence the same on every platform. The
  // low 8 bits are shifted out because the low bits of such a generator repeat after short
  // periods. Seed 5 gives 1022226848 first; shifted it is 3993073, and 73 < 90 makes cell (1, 1)
  // alive on the dense board. A percentage of 0 fills no cell and 100 fills all of them.
  auto state = std::make_unique<LifeState>();
  uint32_t x = seed;
  for (int row = 1; row <= 90; ++row) {
    for (int column = 1; column <= 100; ++column) {
      x = x * 1664525u + 1013904223u;
      if (static_cast<int>((x >> 8) % 100) < percent) state->CurrentBoard.setCell(row, column, 1);
    }
  }
  return state;
}

// The empty and full boards are the extremes for run lengths, and the others mix short and long
// runs. The generation number goes only into a comment line, so reading the text back does not
// depend on it.
TEST(PatternTest, WrittenBoardReadsBackAsTheSameBoard) {
  const struct {
    const char* name;
    uint32_t seed;
    int percent;
  } boards[] = {
      {"empty", 1, 0}, {"full", 1, 100}, {"sparse", 7, 3}, {"half", 11, 50}, {"dense", 5, 90}};
  for (const auto& b : boards) {
    SCOPED_TRACE(b.name);
    auto before = boardFilled(b.seed, b.percent);
    // The border holds the torus copy during a step; it is not part of the board shown.
    before->CurrentBoard.setCell(0, 5, 1);
    // The live border cell set above must leave no trace in the text: the header gives just the
    // 100 x 90 interior.
    const std::string text = writeRle(before->CurrentBoard, 417);

    std::istringstream in(text);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "#C generation 417");
    std::getline(in, line);
    EXPECT_EQ(line, "x = 100, y = 90, rule = B3/S23:T100,90");
    while (std::getline(in, line)) EXPECT_LE(line.size(), 70u) << line;
    EXPECT_EQ(text.back(), '\n');

    Pattern pattern;
    PatternError error;
    ASSERT_TRUE(readPattern(text, pattern, error)) << error.line << ": " << error.message;
    auto after = std::make_unique<LifeState>();
    // The header always states the whole board as the box, even for a sparse or empty one, so
    // centring puts it at (1, 1) and the cells return to their own places.
    placePattern(*after, pattern);
    for (int row = 1; row <= 90; ++row) {
      for (int column = 1; column <= 100; ++column) {
        ASSERT_EQ(after->CurrentBoard.alive(row, column), before->CurrentBoard.alive(row, column))
            << row << "," << column;
      }
    }
  }
}

TEST(PatternTest, WrittenRunsAreShortestAndBreakOnlyBetweenRuns) {
  auto state = std::make_unique<LifeState>();
  for (int column = 1; column <= 100; ++column) state->CurrentBoard.setCell(3, column, 1);
  state->CurrentBoard.setCell(4, 2, 1);
  state->CurrentBoard.setCell(90, 100, 1);
  // A count of 1 is left out and so are the dead cells at the end of a row. "2$" passes the two
  // empty rows, "100o" fills row 3, "bo" sets column 2 of row 4, "86$" goes from row 4 to row 90,
  // and "99bo" reaches the last corner.
  EXPECT_EQ(writeRle(state->CurrentBoard, 1),
            "#C generation 1\nx = 100, y = 90, rule = B3/S23:T100,90\n2$100o$bo86$99bo!\n");

  // Every other cell alive: 100 tokens a row, so lines must break; a break never splits
  // a count from its letter, and no line is longer than 70.
  auto stripes = std::make_unique<LifeState>();
  for (int row = 1; row <= 90; ++row) {
    for (int column = 1; column <= 100; column += 2) stripes->CurrentBoard.setCell(row, column, 1);
  }
  const std::string text = writeRle(stripes->CurrentBoard, 2);
  std::istringstream in(text);
  std::string line;
  std::getline(in, line);
  // The comment and header lines are read past before the loop: the header ends in "T100,90",
  // whose last digit would fail the check on line ends.
  std::getline(in, line);
  while (std::getline(in, line)) {
    EXPECT_LE(line.size(), 70u);
    // The test for an empty line comes first because back() may not be called on an empty string.
    // A digit at the end of a line would be a count cut off from its letter.
    EXPECT_FALSE(line.empty() || (line.back() >= '0' && line.back() <= '9')) << line;
  }
}

}  // namespace
}  // namespace life
