#include "gameplay/particle_store.hpp"

#include "core/helpers.hpp"

#include <algorithm>

void ParticleStore::add_puff(double y, int n, const std::function<void(int, ParticleRow&)>& fill) {
    n = std::clamp(n, 0, MAX_PUFF);
    // psdepth may have drifted out of order (debris and smoke move at different speeds);
    // the search still gives an index in range.
    int d = std::clamp(binary_search_list_less(psdepth, y), 0, static_cast<int>(ps.size()));
    std::vector<int> puff;
    puff.reserve(n);
    for (int i = 0; i < n; ++i) {
        if (pn < 0 || pn >= ROWS) pn = 0;
        ParticleRow& row = ar[pn];
        fill(i, row);
        puff.push_back(pn);
        ++pn;
    }
    if (pn > WRAP_AFTER) pn = 0;
    ps.insert(ps.begin() + d, std::move(puff));
    psdepth.insert(psdepth.begin() + d, y);
}

namespace {
ParticleStore g_store;
}

ParticleStore& particle_store() { return g_store; }
void reset_particle_store() { g_store = ParticleStore{}; }
