// The RLE and plaintext readers, the placement in the middle of the board and the RLE
// writer. Everything is read into a local pattern first, so a refused text changes nothing.
#include "life/pattern.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "i18n/translate.h"
#include "life/evolution.h"
#include "life/shown_value.h"

namespace life {

namespace {

// Runs and sizes beyond this are saturated: far past any board, far from overflow.
constexpr int64_t CountCap = 1'000'000;

std::string_view trim(std::string_view s) {
  const auto blank = [](char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
  };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// A character as the user can read it in a one-line message.
std::string shown(char c) {
  if (c >= 0x20 && c <= 0x7E) return std::string("'") + c + "'";
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
  return text;
}

// Splits the text into lines; a line end is LF, with an optional CR before it.
class Lines {
 public:
  explicit Lines(std::string_view text) : text_(text) {}
  bool next(std::string_view& line) {
    if (position_ > text_.size() || (position_ == text_.size() && number_ > 0)) return false;
    if (position_ == text_.size()) {  // an empty text is one empty line
      ++position_;
      ++number_;
      line = {};
      return true;
    }
    const size_t end = std::min(text_.find('\n', position_), text_.size());
    line = text_.substr(position_, end - position_);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    position_ = end + 1;
    ++number_;
    return true;
  }
  int number() const { return number_; }

 private:
  std::string_view text_;
  size_t position_ = 0;
  int number_ = 0;
};

bool fail(PatternError& error, int line, std::string message) {
  error.line = line;
  error.message = std::move(message);
  return false;
}

// A size as the file gives it; past the cap the reader kept only that it is larger.
std::string shownSize(int64_t n) {
  return n > CountCap ? i18n::format(_("more than %lld"), static_cast<long long>(CountCap))
                      : std::to_string(n);
}

// Width first, as the header has it (x = ..., y = ...).
std::string tooLarge(int64_t columns, int64_t rows) {
  return i18n::format(_("the pattern is %s x %s, larger than the 100 x 90 board"),
                      shownSize(columns).c_str(), shownSize(rows).c_str());
}

enum class RuleKind { Conway, ConwayBounded, ConwayOtherGrid, Other };

// Conway's rule in its usual spellings: B3/S23 (either half first, any case) or the older
// survival/birth 23/3, optionally with a grid suffix. Only a torus (:T100,90) or none is
// the board's own grid; a bounded plane (:P) or any other grid is told apart from a rule
// that is not Conway's, so the refusal can say which half is wrong.
RuleKind ruleKind(std::string_view rule) {
  std::string r;
  for (char c : rule) {
    if (c != ' ' && c != '\t') r += lower(c);
  }
  RuleKind grid = RuleKind::Conway;
  if (const size_t colon = r.find(':'); colon != std::string::npos) {
    const std::string_view suffix = std::string_view(r).substr(colon + 1);
    if (suffix.empty() || !isLetter(suffix[0])) return RuleKind::Other;
    size_t i = 1;
    const auto digits = [&] {
      const size_t start = i;
      while (i < suffix.size() && isDigit(suffix[i])) ++i;
      return i > start;
    };
    if (!digits()) return RuleKind::Other;
    if (i < suffix.size() && suffix[i] == ',') {
      ++i;
      if (!digits()) return RuleKind::Other;
    }
    if (i != suffix.size()) return RuleKind::Other;
    if (suffix[0] == 'p') {
      grid = RuleKind::ConwayBounded;
    } else if (suffix[0] != 't') {
      grid = RuleKind::ConwayOtherGrid;
    }
    r.resize(colon);
  }
  const size_t slash = r.find('/');
  if (slash == std::string::npos) return RuleKind::Other;
  std::string_view first = std::string_view(r).substr(0, slash);
  std::string_view second = std::string_view(r).substr(slash + 1);
  std::string_view birth, survival;
  if (!first.empty() && !second.empty() && first[0] == 'b' && second[0] == 's') {
    birth = first.substr(1), survival = second.substr(1);
  } else if (!first.empty() && !second.empty() && first[0] == 's' && second[0] == 'b') {
    survival = first.substr(1), birth = second.substr(1);
  } else {
    survival = first, birth = second;
  }
  const auto neighbourSet = [](std::string_view digits, unsigned& set) {
    set = 0;
    for (char c : digits) {
      if (c < '0' || c > '8') return false;
      set |= 1u << (c - '0');
    }
    return true;
  };
  unsigned b = 0, s = 0;
  const bool conway = neighbourSet(birth, b) && neighbourSet(survival, s) && b == (1u << 3) &&
                      s == ((1u << 2) | (1u << 3));
  return conway ? grid : RuleKind::Other;
}

bool checkRule(std::string_view rule, int lineNumber, PatternError& error) {
  const std::string shown = shownValue(rule);
  switch (ruleKind(rule)) {
    case RuleKind::Conway: return true;
    case RuleKind::ConwayBounded:
      return fail(error, lineNumber,
                  i18n::format(_("the rule '%s' is Conway's on a bounded plane; the board is a "
                                 "torus"),
                               shown.c_str()));
    case RuleKind::ConwayOtherGrid:
      return fail(error, lineNumber,
                  i18n::format(_("the rule '%s' is Conway's on another grid; the board is a torus"),
                               shown.c_str()));
    case RuleKind::Other: break;
  }
  return fail(error, lineNumber,
              i18n::format(_("the rule '%s' is not Conway's B3/S23"), shown.c_str()));
}

// The older rule line, "#r 23/3", which some writers put before the header.
bool isRuleLine(std::string_view line) {
  return line.size() >= 2 && line[0] == '#' && line[1] == 'r' &&
         (line.size() == 2 || line[2] == ' ' || line[2] == '\t');
}

// "x = 3, y = 2, rule = B3/S23": the box and the rule.
bool readHeader(std::string_view line, int lineNumber, int64_t& columns, int64_t& rows,
                PatternError& error) {
  bool haveX = false, haveY = false;
  while (!line.empty()) {
    const std::string_view rest = line;
    const size_t comma = std::min(line.find(','), line.size());
    std::string_view item = trim(line.substr(0, comma));
    line = comma < line.size() ? line.substr(comma + 1) : std::string_view{};
    const size_t eq = item.find('=');
    if (eq == std::string_view::npos)
      return fail(error, lineNumber,
                  i18n::format(_("header item without '=': '%s'"), shownValue(item).c_str()));
    const std::string_view key = trim(item.substr(0, eq));
    std::string_view value = trim(item.substr(eq + 1));
    if (key == "rule") {
      // The rule runs to the line's end: a torus suffix such as :T100,90 has a comma.
      value = trim(rest.substr(rest.find('=') + 1));
      line = {};
    }
    if (key == "x" || key == "y") {
      if (value.empty() || !std::all_of(value.begin(), value.end(), isDigit)) {
        return fail(error, lineNumber,
                    i18n::format(_("the size %s = '%s' is not a whole number"),
                                 std::string(key).c_str(), shownValue(value).c_str()));
      }
      int64_t n = 0;
      // One past the cap stands for every larger size, and still never overflows.
      for (char c : value) n = std::min(CountCap + 1, n * 10 + (c - '0'));
      (key == "x" ? columns : rows) = n;
      (key == "x" ? haveX : haveY) = true;
    } else if (key == "rule") {
      if (!checkRule(value, lineNumber, error)) return false;
    } else {
      return fail(error, lineNumber,
                  i18n::format(_("unknown header item '%s'"), shownValue(key).c_str()));
    }
  }
  if (!haveX || !haveY) return fail(error, lineNumber, _("the header needs both x = and y ="));
  if (rows > InteriorRows || columns > InteriorColumns)
    return fail(error, lineNumber, tooLarge(columns, rows));
  return true;
}

bool readRle(std::string_view text, Pattern& result, PatternError& error) {
  Lines lines(text);
  std::string_view line;
  int64_t columns = -1, rows = -1;
  while (lines.next(line)) {
    const std::string_view t = trim(line);
    if (isRuleLine(t) && !checkRule(trim(t.substr(2)), lines.number(), error)) return false;
    if (t.empty() || t[0] == '#') continue;
    if (!readHeader(t, lines.number(), columns, rows, error)) return false;
    break;
  }
  if (columns < 0) return fail(error, 0, _("no RLE header line (x = ..., y = ...)"));

  Pattern pattern;
  pattern.rows = static_cast<int>(rows);
  pattern.columns = static_cast<int>(columns);
  pattern.cells.assign(static_cast<size_t>(rows * columns), 0);
  int64_t row = 0, column = 0;
  int64_t count = 0;
  bool counting = false;
  while (lines.next(line)) {
    // Comment lines may stand among the runs too; some writers put them there.
    const std::string_view t = trim(line);
    if (isRuleLine(t) && !checkRule(trim(t.substr(2)), lines.number(), error)) return false;
    if (!t.empty() && t[0] == '#') continue;
    for (const char c : line) {
      if (isDigit(c)) {
        if (!counting && c == '0') return fail(error, lines.number(), _("a run count of 0"));
        count = std::min(CountCap, count * 10 + (c - '0'));
        counting = true;
        continue;
      }
      if (c == ' ' || c == '\t') continue;  // runs may be split anywhere by blanks and line ends
      const int64_t n = counting ? count : 1;
      count = 0;
      counting = false;
      if (c == '!') {
        result = std::move(pattern);
        return true;  // whatever follows the end mark is commentary
      }
      if (c == '$') {
        row += n;
        column = 0;
      } else if (c == 'b' || c == '.') {
        column = std::min(CountCap * 2, column + n);
      } else if (isLetter(c)) {  // o, and the other states of many-state rules, are alive
        if (row >= rows)
          return fail(error, lines.number(),
                      i18n::format(_("more rows than y = %lld"), static_cast<long long>(rows)));
        if (column + n > columns) {
          return fail(
              error, lines.number(),
              i18n::format(_("row %lld is longer than x = %lld"), static_cast<long long>(row + 1),
                           static_cast<long long>(columns)));
        }
        for (int64_t i = 0; i < n; ++i)
          pattern.cells[static_cast<size_t>(row * columns + column + i)] = 1;
        column += n;
      } else {
        return fail(error, lines.number(),
                    i18n::format(_("unexpected %s in the runs"), shown(c).c_str()));
      }
    }
  }
  if (counting) return fail(error, lines.number(), _("a run count with nothing after it"));
  return fail(error, lines.number(), _("the runs end without '!' (a truncated file?)"));
}

bool isPlaintextCell(char c) { return c == '.' || c == 'O' || c == '*'; }

bool readPlaintext(std::string_view text, Pattern& result, PatternError& error) {
  Lines lines(text);
  std::string_view line;
  std::vector<std::string_view> rows;
  int blankRows = 0;  // blank lines inside the picture are dead rows; before or after it, nothing
  size_t columns = 0;
  int64_t rowCount = 0;
  while (lines.next(line)) {
    if (!line.empty() && line[0] == '!') continue;
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    if (line.empty()) {
      if (rowCount > 0) ++blankRows;
      continue;
    }
    for (const char c : line) {
      if (!isPlaintextCell(c))
        return fail(error, lines.number(),
                    i18n::format(_("unexpected %s in a plaintext row"), shown(c).c_str()));
    }
    rowCount += blankRows + 1;
    columns = std::max(columns, line.size());
    // Too large a picture is read on to its end, so the refusal can give its whole size;
    // its rows are no longer kept.
    if (rowCount <= InteriorRows && columns <= InteriorColumns) {
      rows.insert(rows.end(), static_cast<size_t>(blankRows), std::string_view{});
      rows.push_back(line);
    }
    blankRows = 0;
  }
  if (rowCount > InteriorRows || columns > InteriorColumns)
    return fail(error, 0, tooLarge(static_cast<int64_t>(columns), rowCount));
  Pattern pattern;
  pattern.rows = static_cast<int>(rows.size());
  pattern.columns = static_cast<int>(columns);
  pattern.cells.assign(rows.size() * columns, 0);  // short rows are padded with dead cells
  for (size_t r = 0; r < rows.size(); ++r) {
    for (size_t c = 0; c < rows[r].size(); ++c)
      pattern.cells[r * columns + c] = rows[r][c] != '.' ? 1 : 0;
  }
  result = std::move(pattern);
  return true;
}

}  // namespace

bool readPattern(std::string_view text, Pattern& pattern, PatternError& error) {
  // Editors on Windows often open a UTF-8 file with a byte-order mark.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  // The first line that says something tells the format: RLE opens with # comments or its
  // x = header, plaintext with ! comments or a row of . and O.
  Lines lines(text);
  std::string_view line;
  while (lines.next(line)) {
    const std::string_view t = trim(line);
    if (t.empty()) continue;
    // Life 1.05 and 1.06 open with # too, but their cells are no runs.
    if (t.starts_with("#Life ")) {
      return fail(error, lines.number(),
                  i18n::format(_("a file in the %s format, which is not read: only RLE (.rle) "
                                 "and plaintext (.cells) patterns are"),
                               shownValue(trim(t.substr(1))).c_str()));
    }
    if (t[0] == '#') return readRle(text, pattern, error);
    if (t[0] == '!') return readPlaintext(text, pattern, error);
    if (t[0] == 'x' && trim(t.substr(1)).starts_with('=')) return readRle(text, pattern, error);
    if (std::all_of(t.begin(), t.end(), isPlaintextCell))
      return readPlaintext(text, pattern, error);
    return fail(error, lines.number(),
                _("neither an RLE header (x = ...) nor a plaintext row of . and O"));
  }
  return fail(error, 0, _("empty: no pattern in it"));
}

void placePattern(LifeState& state, const Pattern& pattern) {
  Board& board = state.CurrentBoard;
  board.clear();
  const int top = (InteriorRows - pattern.rows) / 2 + 1;
  const int left = (InteriorColumns - pattern.columns) / 2 + 1;
  for (int row = 0; row < pattern.rows; ++row) {
    for (int column = 0; column < pattern.columns; ++column) {
      if (pattern.alive(row, column)) board.setCell(top + row, left + column, 1);
    }
  }
  countPopulation(state);
}

std::string writeRle(const Board& board, int generation) {
  std::string out = "#C generation " + std::to_string(generation) + "\n";
  out += "x = 100, y = 90, rule = B3/S23:T100,90\n";
  std::string line;
  const auto emit = [&](int count, char tag) {
    std::string token = count > 1 ? std::to_string(count) : std::string();
    token += tag;
    // Lines break between runs only, never inside one.
    if (line.size() + token.size() > static_cast<size_t>(MaxRleLine)) {
      out += line;
      out += '\n';
      line.clear();
    }
    line += token;
  };
  int rowEnds = 0;  // row ends owed before the next row with a live cell
  for (int row = 1; row <= InteriorRows; ++row) {
    int column = 1;
    bool started = false;
    while (column <= InteriorColumns) {
      const bool alive = board.alive(row, column);
      int run = 1;
      while (column + run <= InteriorColumns && board.alive(row, column + run) == alive) ++run;
      if (alive) {
        if (!started && rowEnds > 0) emit(rowEnds, '$');
        started = true;
        rowEnds = 0;
        emit(run, 'o');
      } else if (column + run <= InteriorColumns) {  // a dead run at the row's end is left out
        if (!started && rowEnds > 0) emit(rowEnds, '$');
        started = true;
        rowEnds = 0;
        emit(run, 'b');
      }
      column += run;
    }
    ++rowEnds;
  }
  emit(1, '!');
  out += line;
  out += '\n';
  return out;
}

}  // namespace life
