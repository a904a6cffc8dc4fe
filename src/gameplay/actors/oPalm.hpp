#pragma once
// Stand-in: only the fields that the scene passes read.

#include "core/kinds.hpp"

struct oPalm : rt::Instance {
    static constexpr KindId kind = KindId::oPalm;
};
