#pragma once
// The particle store: debris and smoke puffs as rows of numbers, never objects. The
// producers (poof_effect, smoke_effect) write rows round-robin and register each puff in a
// list kept farthest first; the transparent pass ages, moves and draws the puffs in list
// order (render/particle_pass).

#include <array>
#include <functional>
#include <vector>

// Row layout (debris / smoke): 0 x, 1 y, 2 z, 3 size, 4 speed, 5 direction (smoke: base
// angle), 6 vertical speed, 7 a random angle, 8 lifetime, 9 age, 10 colour index (smoke:
// shade), 11 type (1 debris, 0 smoke). Smoke leaves 4, 6 and 7 as an earlier particle left them.
using ParticleRow = std::array<double, 12>;

struct ParticleStore {
    static constexpr int ROWS = 1001;     // rows 0..1000
    static constexpr int WRAP_AFTER = 980; // the write position returns to 0 once past this row
    static constexpr int MAX_PUFF = 21;    // so a puff starting at row 980 ends within row 1000

    std::vector<ParticleRow> ar = std::vector<ParticleRow>(ROWS, ParticleRow{});
    int pn = 0;                          // the next row to write
    std::vector<std::vector<int>> ps;    // puffs: each a list of row numbers
    std::vector<double> psdepth;         // each puff's depth, descending at insertion

    // Adds one puff of n particles (at most MAX_PUFF) at depth y: inserted ahead of every
    // puff of equal or smaller depth; fill(i, row) writes particle i's row.
    void add_puff(double y, int n, const std::function<void(int i, ParticleRow& row)>& fill);
};

ParticleStore& particle_store();
void reset_particle_store();
