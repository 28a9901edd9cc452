// The random fill, the population count and the generation step, worked 64 cells at a
// time on the bit rows of the boards.
#include "life/evolution.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace life {

namespace {

constexpr int Words = Board::WordsPerRow;
constexpr int16_t AllCells = InteriorRows * InteriorColumns;
constexpr int16_t EmptyBoardFrequency = 15000;
constexpr float EmptyBoardTicks = 5.0f;
constexpr int16_t GenerationWrap = 550;

// Bit positions, in the high word, of column 100 and of the ghost column 101.
constexpr int LastColumnWord = InteriorColumns / 64;
constexpr int LastColumnBit = InteriorColumns % 64;
constexpr int GhostRightBit = (InteriorColumns + 1) % 64;
static_assert(LastColumnWord == 1 && (InteriorColumns + 1) / 64 == 1);

// The rows of a board as two columns of words (columns 0-63, columns 64-127), one entry
// per row, so each pass below is the same few word operations down all 92 rows.
struct Planes {
  uint64_t low[BoardRows];
  uint64_t high[BoardRows];
};

// Column c - 1 moved to bit c, and column c + 1 moved to bit c, across the seam of the words.
inline uint64_t fromLeftLow(uint64_t low) { return low << 1; }
inline uint64_t fromLeftHigh(uint64_t low, uint64_t high) { return (high << 1) | (low >> 63); }
inline uint64_t fromRightLow(uint64_t low, uint64_t high) { return (low >> 1) | (high << 63); }
inline uint64_t fromRightHigh(uint64_t high) { return high >> 1; }

inline uint64_t majority(uint64_t a, uint64_t b, uint64_t c) { return (a & b) | (c & (a ^ b)); }

// PriorBoard row r for r in 1..90: the interior of CurrentBoard's row r with the opposite
// edge cells copied in at columns 0 and 101, so the neighbour count needs no wrap.
inline uint64_t ghostLow(uint64_t low, uint64_t high) {
  return (low & Board::InteriorMask[0]) | ((high >> LastColumnBit) & 1);
}
inline uint64_t ghostHigh(uint64_t low, uint64_t high) {
  return (high & Board::InteriorMask[1]) | (((low >> 1) & 1) << GhostRightBit);
}

// Copies one plane of CurrentBoard into PriorBoard with the ghost border: columns first,
// then rows, all read from CurrentBoard. The ghost rows take CurrentBoard's rows 90 and 1
// whole, border columns included, so the four ghost corners come from CurrentBoard's
// always-dead border: the diagonal neighbour across a board corner never counts, as the
// program has always behaved.
template <typename Read>
void withGhostBorder(Read read, Planes& out) {
  for (int row = 1; row <= InteriorRows; ++row) {
    const uint64_t low = read(row, 0);
    const uint64_t high = read(row, 1);
    out.low[row] = ghostLow(low, high);
    out.high[row] = ghostHigh(low, high);
  }
  out.low[0] = read(InteriorRows, 0);
  out.high[0] = read(InteriorRows, 1);
  out.low[InteriorRows + 1] = read(1, 0);
  out.high[InteriorRows + 1] = read(1, 1);
}

// Per-byte bit counts of a word (each 0 to 8), folded into four 16-bit lanes; the same
// for each word of a pair.
template <typename Words>
inline Words laneCounts(Words x) {
  x = x - ((x >> 1) & 0x5555555555555555u);
  x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
  x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0fu;
  return (x & 0x00ff00ff00ff00ffu) + ((x >> 8) & 0x00ff00ff00ff00ffu);
}

// The four 16-bit lanes added up in the top lane; the total is at most 9000, so it fits.
inline int sumOfLanes(uint64_t lanes) {
  return static_cast<int>((lanes * 0x0001000100010001u) >> 48);
}

}  // namespace

void fillRandom(LifeState& state, life::RandomSource& random) {
  Board& board = state.CurrentBoard;
  const double probability = static_cast<double>(state.BirthProbability);
  for (int row = 1; row <= InteriorRows; ++row) {
    uint64_t bits[Words] = {0, 0};
    for (int column = 1; column <= InteriorColumns; ++column) {
      // Exact in double: 100 * u has at most 31 significant bits for a float u.
      if (100.0 * static_cast<double>(random.randomUnit()) < probability) {
        bits[column / 64] |= uint64_t{1} << (column % 64);
      }
    }
    for (int word = 0; word < Words; ++word) {
      const uint64_t border = ~Board::InteriorMask[word];
      board.setAliveBits(row, word, (board.aliveBits(row, word) & border) | bits[word]);
      board.setNotShownBits(row, word, board.notShownBits(row, word) & border);
    }
  }
  countPopulation(state);
}

void countPopulation(LifeState& state) {
  uint64_t lanes = 0;
  for (int row = 1; row <= InteriorRows; ++row) {
    for (int word = 0; word < Words; ++word) {
      lanes += laneCounts(state.CurrentBoard.aliveBits(row, word) & Board::InteriorMask[word]);
    }
  }
  const int live = sumOfLanes(lanes);
  state.LiveCount = static_cast<int16_t>(live);
  state.DeadCount = static_cast<int16_t>(AllCells - live);
}

namespace {

// A row's cells plus their left and right neighbours, as a 2-bit number per column: the
// sum bit and the carry bit, for the two words of the row.
struct RowSums {
  uint64_t sumLow, carryLow, sumHigh, carryHigh;
};

inline RowSums horizontalSums(uint64_t low, uint64_t high) {
  const uint64_t leftLow = fromLeftLow(low), rightLow = fromRightLow(low, high);
  const uint64_t leftHigh = fromLeftHigh(low, high), rightHigh = fromRightHigh(high);
  return RowSums{leftLow ^ low ^ rightLow, majority(leftLow, low, rightLow), leftHigh ^ high ^ rightHigh,
                 majority(leftHigh, high, rightHigh)};
}

// B3/S23 from the 3 x 3 sum t that includes the cell itself: alive next when t is 3, or
// when t is 4 and the cell is alive. The three rows' 2-bit sums are added bit-sliced,
// modulo 8 (t is at most 9, so 3 and 4 are told apart from everything that can occur).
inline uint64_t nextCells(uint64_t sAbove, uint64_t s, uint64_t sBelow, uint64_t kAbove, uint64_t k,
                          uint64_t kBelow, uint64_t self) {
  const uint64_t ones = sAbove ^ s ^ sBelow;
  const uint64_t onesCarry = majority(sAbove, s, sBelow);
  const uint64_t twosPartial = kAbove ^ k ^ kBelow;
  const uint64_t foursPartial = majority(kAbove, k, kBelow);
  const uint64_t twos = twosPartial ^ onesCarry;
  const uint64_t fours = foursPartial ^ (twosPartial & onesCarry);
  return (ones & twos & ~fours) | (~ones & ~twos & fours & self);
}

// The not-shown plane goes along into PriorBoard with the same ghost border, and leaves
// CurrentBoard's interior. Only a board just drawn holds such cells, so most steps have
// nothing to do here.
void carryNotShown(Board& current, Board& prior) {
  if (!current.mayHoldNotShown()) {
    if (prior.mayHoldNotShown()) prior.clearNotShown();
    return;
  }
  Planes notShown;
  withGhostBorder([&](int row, int word) { return current.notShownBits(row, word); }, notShown);
  for (int row = 0; row < BoardRows; ++row) {
    prior.setNotShownBits(row, 0, notShown.low[row]);
    prior.setNotShownBits(row, 1, notShown.high[row]);
  }
  for (int row = 1; row <= InteriorRows; ++row) {
    current.setNotShownBits(row, 0, current.notShownBits(row, 0) & ~Board::InteriorMask[0]);
    current.setNotShownBits(row, 1, current.notShownBits(row, 1) & ~Board::InteriorMask[1]);
  }
}

// Two words side by side, worked on together (one SSE2 register where the target has one).
typedef uint64_t WordPair __attribute__((vector_size(16)));

inline WordPair loadPair(const uint64_t* words) {
  WordPair pair;
  std::memcpy(&pair, words, sizeof pair);
  return pair;
}

// sum + a + b as a new sum bit and a carry bit, column by column.
inline WordPair fullAdd(WordPair& sum, WordPair a, WordPair b) {
  const WordPair partial = sum ^ a;
  const WordPair carry = (sum & a) | (partial & b);
  sum = partial ^ b;
  return carry;
}

// The live interior cells of a board. Its 180 interior words, two rows at a time, are added
// up column by column into bit-sliced counters with carry-save adders (bit c of counter k is
// bit k of how many of the words have bit c set), so only the seven counters need a bit
// count at the end.
int countInterior(const Board& board) {
  const uint64_t* const columns[] = {board.aliveColumn(0), board.aliveColumn(1)};
  const WordPair interior[] = {WordPair{} | Board::InteriorMask[0], WordPair{} | Board::InteriorMask[1]};
  // Rows row and row + 1 of both word columns.
  const auto cells = [&](int word, int row) { return loadPair(columns[word] + row) & interior[word]; };
  WordPair ones{}, twos{}, fours{}, eights{}, sixteens{}, thirtyTwos{}, sixtyFours{};
  // A carry of weight 4 rippled up through the higher counters; each lane adds 90 words,
  // which fit in weight 64.
  const auto addFours = [&](WordPair carry) {
    WordPair up = fours & carry;
    fours ^= carry;
    carry = eights & up;
    eights ^= up;
    up = sixteens & carry;
    sixteens ^= carry;
    carry = thirtyTwos & up;
    thirtyTwos ^= up;
    sixtyFours ^= carry;
  };
  // Rows 1-88 four at a time, then rows 89 and 90.
  constexpr int LastPair = InteriorRows - 1;
  for (int row = 1; row < LastPair; row += 4) {
    const WordPair first = fullAdd(ones, cells(0, row), cells(1, row));
    const WordPair second = fullAdd(ones, cells(0, row + 2), cells(1, row + 2));
    addFours(fullAdd(twos, first, second));
  }
  const WordPair last = fullAdd(ones, cells(0, LastPair), cells(1, LastPair));
  addFours(twos & last);
  twos ^= last;

  WordPair lanes{};
  int weight = 0;
  for (const WordPair counter : {ones, twos, fours, eights, sixteens, thirtyTwos, sixtyFours}) {
    lanes += laneCounts(counter) << weight;
    ++weight;
  }
  return sumOfLanes(lanes[0] + lanes[1]);
}

}  // namespace

void stepGeneration(LifeState& state, life::Speaker& speaker) {
  if (state.GenerationNumber >= GenerationWrap) state.GenerationNumber = 0;

  Board& current = state.CurrentBoard;
  Board& prior = state.PriorBoard;
  carryNotShown(current, prior);

  // The ghost-border pass reads CurrentBoard once and writes PriorBoard from the same
  // words. The ghost rows take CurrentBoard's rows 90 and 1 whole, border columns included,
  // so the four ghost corners come from CurrentBoard's always-dead border: the diagonal
  // neighbour across a board corner never counts, as the program has always behaved.
  Planes alive;
  withGhostBorder([&](int row, int word) { return current.aliveBits(row, word); }, alive);
  for (int row = 0; row < BoardRows; ++row) {
    prior.setAliveBits(row, 0, alive.low[row]);
    prior.setAliveBits(row, 1, alive.high[row]);
  }

  // Each row's cell plus its left and right neighbours, as a 2-bit number per column.
  Planes sum, carry;
  for (int row = 0; row < BoardRows; ++row) {
    const RowSums h = horizontalSums(alive.low[row], alive.high[row]);
    sum.low[row] = h.sumLow;
    carry.low[row] = h.carryLow;
    sum.high[row] = h.sumHigh;
    carry.high[row] = h.carryHigh;
  }

  // Then the three rows' sums give each row's next cells.
  constexpr uint64_t interiorLow = Board::InteriorMask[0], interiorHigh = Board::InteriorMask[1];
  for (int row = 1; row <= InteriorRows; ++row) {
    const uint64_t low = nextCells(sum.low[row - 1], sum.low[row], sum.low[row + 1], carry.low[row - 1],
                                   carry.low[row], carry.low[row + 1], alive.low[row]) &
                         interiorLow;
    const uint64_t high = nextCells(sum.high[row - 1], sum.high[row], sum.high[row + 1], carry.high[row - 1],
                                    carry.high[row], carry.high[row + 1], alive.high[row]) &
                          interiorHigh;
    current.setAliveBits(row, 0, (current.aliveBits(row, 0) & ~interiorLow) | low);
    current.setAliveBits(row, 1, (current.aliveBits(row, 1) & ~interiorHigh) | high);
  }

  const int live = countInterior(current);
  state.LiveCount = static_cast<int16_t>(live);
  state.DeadCount = static_cast<int16_t>(AllCells - live);
  if (state.LiveCount == 0) speaker.playTone(EmptyBoardFrequency, EmptyBoardTicks);
}

void recordGeneration(LifeState& state) {
  state.GenerationNumber = static_cast<int16_t>(state.GenerationNumber + 1);
  state.History[static_cast<std::size_t>(state.GenerationNumber)] = state.LiveCount;
}

}  // namespace life
