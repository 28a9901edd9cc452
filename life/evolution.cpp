// The random fill, the population count and the generation step, worked 64 cells at a
// time on the bit rows of the boards (the step two rows' words at once).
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

inline void storePair(uint64_t* words, WordPair pair) { std::memcpy(words, &pair, sizeof pair); }

// Column c - 1 moved to bit c, and column c + 1 moved to bit c, across the seam of the words.
template <typename Words>
inline Words fromLeftLow(Words low) {
  return low << 1;
}
template <typename Words>
inline Words fromLeftHigh(Words low, Words high) {
  return (high << 1) | (low >> 63);
}
template <typename Words>
inline Words fromRightLow(Words low, Words high) {
  return (low >> 1) | (high << 63);
}
template <typename Words>
inline Words fromRightHigh(Words high) {
  return high >> 1;
}

template <typename Words>
inline Words majority(Words a, Words b, Words c) {
  return (a & b) | (c & (a ^ b));
}

// PriorBoard row r for r in 1..90: the interior of CurrentBoard's row r with the opposite
// edge cells copied in at columns 0 and 101, so the neighbour count needs no wrap.
template <typename Words>
inline Words ghostLow(Words low, Words high) {
  return (low & Board::InteriorMask[0]) | ((high >> LastColumnBit) & 1);
}
template <typename Words>
inline Words ghostHigh(Words low, Words high) {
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
template <typename Words>
struct RowSums {
  Words sumLow, carryLow, sumHigh, carryHigh;
};

template <typename Words>
inline RowSums<Words> horizontalSums(Words low, Words high) {
  const Words leftLow = fromLeftLow(low), rightLow = fromRightLow(low, high);
  const Words leftHigh = fromLeftHigh(low, high), rightHigh = fromRightHigh(high);
  return RowSums<Words>{leftLow ^ low ^ rightLow, majority(leftLow, low, rightLow),
                        leftHigh ^ high ^ rightHigh, majority(leftHigh, high, rightHigh)};
}

// B3/S23 from the 3 x 3 sum t that includes the cell itself: alive next when t is 3, or
// when t is 4 and the cell is alive. The three rows' 2-bit sums are added bit-sliced,
// modulo 8 (t is at most 9, so 3 and 4 are told apart from everything that can occur).
template <typename Words>
inline Words nextCells(Words sAbove, Words s, Words sBelow, Words kAbove, Words k, Words kBelow,
                       Words self) {
  const Words ones = sAbove ^ s ^ sBelow;
  const Words onesCarry = majority(sAbove, s, sBelow);
  const Words twosPartial = kAbove ^ k ^ kBelow;
  const Words foursPartial = majority(kAbove, k, kBelow);
  const Words twos = twosPartial ^ onesCarry;
  const Words fours = foursPartial ^ (twosPartial & onesCarry);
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

// Counts the set bits of many word pairs: they are added up column by column into bit-sliced
// counters with carry-save adders (bit c of counter k is bit k of how many of the words
// have bit c set), so only the seven counters need a bit count at the end. Each lane may
// take up to 127 words.
class SlicedCount {
 public:
  void addFour(WordPair a, WordPair b, WordPair c, WordPair d) {
    const WordPair first = fullAdd(ones_, a, b);
    const WordPair second = fullAdd(ones_, c, d);
    addFours(fullAdd(twos_, first, second));
  }
  void addTwo(WordPair a, WordPair b) {
    const WordPair carry = fullAdd(ones_, a, b);
    addFours(twos_ & carry);
    twos_ ^= carry;
  }
  int total() const {
    const WordPair lanes = laneCounts(ones_) + (laneCounts(twos_) << 1) +
                           (laneCounts(fours_) << 2) + (laneCounts(eights_) << 3) +
                           (laneCounts(sixteens_) << 4) + (laneCounts(thirtyTwos_) << 5) +
                           (laneCounts(sixtyFours_) << 6);
    return sumOfLanes(lanes[0] + lanes[1]);
  }

 private:
  // A carry of weight 4 rippled up through the higher counters.
  void addFours(WordPair carry) {
    WordPair up = fours_ & carry;
    fours_ ^= carry;
    carry = eights_ & up;
    eights_ ^= up;
    up = sixteens_ & carry;
    sixteens_ ^= carry;
    carry = thirtyTwos_ & up;
    thirtyTwos_ ^= up;
    sixtyFours_ ^= carry;
  }

  WordPair ones_{}, twos_{}, fours_{}, eights_{}, sixteens_{}, thirtyTwos_{}, sixtyFours_{};
};

}  // namespace

void stepGeneration(LifeState& state, life::Speaker& speaker) {
  if (state.GenerationNumber >= GenerationWrap) state.GenerationNumber = 0;

  Board& current = state.CurrentBoard;
  Board& prior = state.PriorBoard;
  carryNotShown(current, prior);

  // The ghost-border pass reads CurrentBoard once and writes PriorBoard, which the passes
  // below then read, two rows at a time. The ghost rows take CurrentBoard's rows 90 and 1
  // whole, border columns included, so the four ghost corners come from CurrentBoard's
  // always-dead border: the diagonal neighbour across a board corner never counts, as the
  // program has always behaved.
  const uint64_t* const currentLow = current.aliveColumn(0);
  const uint64_t* const currentHigh = current.aliveColumn(1);
  uint64_t* const priorLow = prior.aliveColumn(0);
  uint64_t* const priorHigh = prior.aliveColumn(1);
  for (int row = 1; row <= InteriorRows; row += 2) {
    const WordPair low = loadPair(currentLow + row), high = loadPair(currentHigh + row);
    storePair(priorLow + row, ghostLow(low, high));
    storePair(priorHigh + row, ghostHigh(low, high));
  }
  prior.setAliveBits(0, 0, current.aliveBits(InteriorRows, 0));
  prior.setAliveBits(0, 1, current.aliveBits(InteriorRows, 1));
  prior.setAliveBits(InteriorRows + 1, 0, current.aliveBits(1, 0));
  prior.setAliveBits(InteriorRows + 1, 1, current.aliveBits(1, 1));

  // Each row's cell plus its left and right neighbours, as a 2-bit number per column.
  Planes sum, carry;
  for (int row = 0; row < BoardRows; row += 2) {
    const RowSums h = horizontalSums(loadPair(priorLow + row), loadPair(priorHigh + row));
    storePair(sum.low + row, h.sumLow);
    storePair(carry.low + row, h.carryLow);
    storePair(sum.high + row, h.sumHigh);
    storePair(carry.high + row, h.carryHigh);
  }

  // Then the three rows' sums give the next cells of rows r and r + 1 together, counted on
  // the way.
  const auto nextRows = [&current](int word, const uint64_t* s, const uint64_t* k,
                                   const uint64_t* self, int row) {
    const WordPair interior = WordPair{} | Board::InteriorMask[word];
    const WordPair next = nextCells(loadPair(s + row - 1), loadPair(s + row), loadPair(s + row + 1),
                                    loadPair(k + row - 1), loadPair(k + row), loadPair(k + row + 1),
                                    loadPair(self + row)) &
                          interior;
    uint64_t* const out = current.aliveColumn(word) + row;
    storePair(out, (loadPair(out) & ~interior) | next);
    return next;
  };
  const auto nextLow = [&](int row) { return nextRows(0, sum.low, carry.low, priorLow, row); };
  const auto nextHigh = [&](int row) { return nextRows(1, sum.high, carry.high, priorHigh, row); };
  SlicedCount count;
  constexpr int LastRows = InteriorRows - 1;
  for (int row = 1; row < LastRows; row += 4) {
    count.addFour(nextLow(row), nextHigh(row), nextLow(row + 2), nextHigh(row + 2));
  }
  count.addTwo(nextLow(LastRows), nextHigh(LastRows));

  const int live = count.total();
  state.LiveCount = static_cast<int16_t>(live);
  state.DeadCount = static_cast<int16_t>(AllCells - live);
  if (state.LiveCount == 0) speaker.playTone(EmptyBoardFrequency, EmptyBoardTicks);
}

void recordGeneration(LifeState& state) {
  state.GenerationNumber = static_cast<int16_t>(state.GenerationNumber + 1);
  state.History[static_cast<std::size_t>(state.GenerationNumber)] = state.LiveCount;
}

}  // namespace life
