#include "core/tables.hpp"

namespace {

// Pots 4, 5 and 6 are never in the shop; their price sits out of every balance's reach in
// case a developer tool ever lists them.
constexpr double NOT_FOR_SALE = 1e15;
constexpr double NONE = -1;
constexpr double CUBE = MATERIAL_CUBEMAP;
constexpr double NORM = MATERIAL_NORMAL_OUTPUT;

// clang-format off
const SkinRow POTS[] = {
    // model tex name  gun       hat  price          cur hp tag param  jet  sound unlock material
    {70, -1, 110, 20.5,     -1,  0,             0,  5, 0, 0,    -22,  -1,  1,  NONE},  // 0 jet pot
    {78, -1, 111, 20,       -1,  500,           1,  3, 0, 0.2,  -18,  102, 31, CUBE},  // 1 siege toilet
    {81, -1, 112, 24,       -1,  1600,          0,  2, 0, 0.03, -22,  -1,  2,  CUBE},  // 2 trash can
    {77, -1, 113, 25,       -1,  2000000,       0,  2, 0, 0.4,  -22,  -1,  51, CUBE},  // 3 windows bin
    {71, -1, 110, 20.55666, -1,  NOT_FOR_SALE,  0,  2, 0, 0.4,  -22,  -1,  11, CUBE},  // 4
    {76, -1, 110, 20.55666, -1,  NOT_FOR_SALE,  0,  2, 0, 0.03, -22,  -1,  11, NONE},  // 5 (slot holds no model)
    {72, -1, 110, 26,       -1,  NOT_FOR_SALE,  0,  2, 0, 0.1,  -20,  -1,  11, CUBE},  // 6
    {79, -1, 114, 25,       80,  200,           1,  3, 0, 1,    -19,  -1,  11, CUBE},  // 7 assault watermelon
    {73, -1, 110, 25,       -1,  0,             0,  0, 1, 0.1,  -16,  -1,  0,  CUBE},  // 8
    {49, -1, 110, 0,        -1,  0,             0,  0, 1, 0,    -22,  -1,  0,  NONE},  // 9 the corn body
    {67, -1, 115, 28,       -1,  200000,        0,  2, 0, 0,    -20,  -1,  41, NONE},  // 10 reptiloid egg
    {68, -1, 116, 27,       69,  20000,         0,  2, 0, 0,    -17,  -1,  21, NONE},  // 11 battle coconut
    {98, -1, 110, 20.5,     -1,  0,             0,  0, 1, 0.5,  -22,  -1,  0,  CUBE},  // 12
    {70, -1, 117, -20,      -1,  100000,        1,  3, 1, 0,    -20,  -1,  1,  NORM},  // 13 beta tester pot
    {88, -1, 110, 18,       -1,  0,             0,  0, 1, 0.05, -19,  -1,  0,  CUBE},  // 14
    {68, -1, 110, 27,       -1,  0,             0,  0, 1, 0,    -17,  -1,  0,  NONE},  // 15
};
// clang-format on

}  // namespace

void init_skins() {
    global.skins.assign(std::begin(POTS), std::end(POTS));
    global.skinsn = static_cast<int>(global.skins.size());
    // Pot 10 unlocks above the level cap, so pot 3 after it is never listed in play.
    global.skinid = {0, 2, 7, 11, 1, 10, 3, 13};
    global.skinsidsn = static_cast<int>(global.skinid.size());
}
