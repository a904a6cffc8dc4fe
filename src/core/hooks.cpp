/*
 * Holds the one shared set of hooks and restores its defaults.
 */
#include "core/hooks.hpp"

namespace {
Hooks g_hooks;
}  // namespace

Hooks& hooks() { return g_hooks; }

void reset_hooks() { g_hooks = Hooks{}; }
