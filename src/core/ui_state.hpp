#pragma once
// The menu object's fields that gameplay and scene rendering read and write. The menu object
// itself (src/ui) derives from this record and brings the handlers, so an earlier folder can
// reach oUI's state without including the menus.

#include "core/kinds.hpp"

struct oUIState : rt::Instance {
    static constexpr KindId kind = KindId::oUI;
};
