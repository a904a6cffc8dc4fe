#include "gameplay/pending.hpp"
