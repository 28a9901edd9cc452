// The random fill, the population count and the generation step, worked 64 cells at a
// time on the bit rows of the boards.
#include "life/evolution.h"

#include <bit>
#include <cstdint>

namespace life {

namespace {

constexpr int Words = Board::WordsPerRow;
constexpr int16_t AllCells = InteriorRows * InteriorColumns;
constexpr int16_t EmptyBoardFrequency = 15000;
constexpr float EmptyBoardTicks = 5.0f;
constexpr int16_t GenerationWrap = 550;

// Bit positions of the interior's first and last column, and of the ghost column beyond it.
constexpr int LastColumnWord = InteriorColumns / 64;
constexpr int LastColumnBit = InteriorColumns % 64;
constexpr int GhostRightBit = (InteriorColumns + 1) % 64;
static_assert(LastColumnWord == 1 && (InteriorColumns + 1) / 64 == 1);

// A row as one pair of words; the two words are shifted together so cells cross the seam.
struct Row {
  uint64_t word[Words];
};

// A row of the previous generation as the 2-bit sum of each cell and its left and right
// neighbours (carry bit and sum bit per column).
struct TripleSum {
  uint64_t carry[Words];
  uint64_t sum[Words];
};

// PriorBoard row r for r in 1..90: the interior of CurrentBoard's row r with the opposite
// edge cells copied in at columns 0 and 101, so the neighbour count needs no wrap.
uint64_t withGhostColumns(const uint64_t (&source)[Words], int word) {
  const uint64_t lastCell = (source[LastColumnWord] >> LastColumnBit) & 1;
  const uint64_t firstCell = (source[0] >> 1) & 1;
  if (word == 0) return (source[0] & Board::InteriorMask[0]) | lastCell;
  return (source[1] & Board::InteriorMask[1]) | (firstCell << GhostRightBit);
}

// Copies CurrentBoard into PriorBoard with the ghost border: columns first, then rows, all
// read from CurrentBoard. The ghost rows take CurrentBoard's rows 90 and 1 whole, border
// columns included, so the four ghost corners come from CurrentBoard's always-dead border:
// the diagonal neighbour across a board corner never counts, as the program always did.
void copyWithGhostBorder(const Board& current, Board& prior) {
  for (int row = 1; row <= InteriorRows; ++row) {
    const uint64_t alive[Words] = {current.aliveBits(row, 0), current.aliveBits(row, 1)};
    const uint64_t notShown[Words] = {current.notShownBits(row, 0), current.notShownBits(row, 1)};
    for (int word = 0; word < Words; ++word) {
      prior.setAliveBits(row, word, withGhostColumns(alive, word));
      prior.setNotShownBits(row, word, withGhostColumns(notShown, word));
    }
  }
  for (int word = 0; word < Words; ++word) {
    prior.setAliveBits(0, word, current.aliveBits(InteriorRows, word));
    prior.setNotShownBits(0, word, current.notShownBits(InteriorRows, word));
    prior.setAliveBits(InteriorRows + 1, word, current.aliveBits(1, word));
    prior.setNotShownBits(InteriorRows + 1, word, current.notShownBits(1, word));
  }
}

TripleSum tripleSum(const Board& board, int row) {
  const uint64_t lo = board.aliveBits(row, 0);
  const uint64_t hi = board.aliveBits(row, 1);
  // Bit c of left holds column c - 1, bit c of right holds column c + 1.
  const Row left{{lo << 1, (hi << 1) | (lo >> 63)}};
  const Row centre{{lo, hi}};
  const Row right{{(lo >> 1) | (hi << 63), hi >> 1}};
  TripleSum result{};
  for (int word = 0; word < Words; ++word) {
    const uint64_t a = left.word[word];
    const uint64_t b = centre.word[word];
    const uint64_t c = right.word[word];
    result.sum[word] = a ^ b ^ c;
    result.carry[word] = (a & b) | (c & (a ^ b));
  }
  return result;
}

// B3/S23 from the 3 x 3 sum t that includes the cell itself: alive next when t is 3, or
// when t is 4 and the cell is alive. Three 2-bit sums are added bit-sliced, modulo 8
// (t is at most 9, so 3 and 4 are told apart from everything that can occur).
uint64_t nextWord(const TripleSum& above, const TripleSum& here, const TripleSum& below, int word,
                  uint64_t alive) {
  const uint64_t s1 = above.sum[word], s2 = here.sum[word], s3 = below.sum[word];
  const uint64_t k1 = above.carry[word], k2 = here.carry[word], k3 = below.carry[word];
  const uint64_t t0 = s1 ^ s2 ^ s3;
  const uint64_t carry0 = (s1 & s2) | (s3 & (s1 ^ s2));
  const uint64_t twos = k1 ^ k2 ^ k3;
  const uint64_t fours = (k1 & k2) | (k3 & (k1 ^ k2));
  const uint64_t t1 = twos ^ carry0;
  const uint64_t t2 = fours ^ (twos & carry0);
  const uint64_t isThree = t0 & t1 & ~t2;
  const uint64_t isFour = ~t0 & ~t1 & t2;
  return isThree | (isFour & alive);
}

}  // namespace

void fillRandom(LifeState& state, platform::RandomSource& random) {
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
  int live = 0;
  for (int row = 1; row <= InteriorRows; ++row) {
    for (int word = 0; word < Words; ++word) {
      live += std::popcount(state.CurrentBoard.aliveBits(row, word) & Board::InteriorMask[word]);
    }
  }
  state.LiveCount = static_cast<int16_t>(live);
  state.DeadCount = static_cast<int16_t>(AllCells - live);
}

void stepGeneration(LifeState& state, platform::Speaker& speaker) {
  if (state.GenerationNumber >= GenerationWrap) state.GenerationNumber = 0;

  Board& current = state.CurrentBoard;
  Board& prior = state.PriorBoard;
  copyWithGhostBorder(current, prior);

  // Each row's triple sum serves the three rows around it; keep a window of three.
  TripleSum above = tripleSum(prior, 0);
  TripleSum here = tripleSum(prior, 1);
  for (int row = 1; row <= InteriorRows; ++row) {
    const TripleSum below = tripleSum(prior, row + 1);
    for (int word = 0; word < Words; ++word) {
      const uint64_t next = nextWord(above, here, below, word, prior.aliveBits(row, word));
      const uint64_t mask = Board::InteriorMask[word];
      current.setAliveBits(row, word, (current.aliveBits(row, word) & ~mask) | (next & mask));
      current.setNotShownBits(row, word, current.notShownBits(row, word) & ~mask);
    }
    above = here;
    here = below;
  }

  countPopulation(state);
  if (state.LiveCount == 0) speaker.playTone(EmptyBoardFrequency, EmptyBoardTicks);
}

}  // namespace life
