// The random fill, the population count and the generation step on the wrapped board.
#pragma once

#include "life/life_state.h"
#include "life/random_source.h"
#include "life/speaker.h"

namespace life {

// 9000 draws, rows outer, columns inner: alive when 100 * u < BirthProbability.
void fillRandom(LifeState& state, RandomSource& random);
void countPopulation(LifeState& state);
// Resets GenerationNumber at 550 or more, steps CurrentBoard (keeping the previous
// generation with its ghost border in PriorBoard), recounts, and sounds 15000 Hz for
// 5 ticks when no cell is left alive.
void stepGeneration(LifeState& state, Speaker& speaker);
// GenerationNumber + 1 and History(GenerationNumber) := LiveCount: the bookkeeping of
// every status line, done at the moment it is printed.
void recordGeneration(LifeState& state);

}  // namespace life
