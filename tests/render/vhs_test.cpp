// The camcorder texts: the play counter and the date stamp.

#include "render/vhs.hpp"

#include <gtest/gtest.h>

// Pins two text formatters: the counter cuts hundredths off without rounding, lets minutes pass 99
// and shows negative times as zero.
TEST(VhsTexts, PlayCounter) {
    struct Case { double t; const char* text; } cases[] = {
        {75.5, "01:15:50"}, {59.999, "00:59:99"}, {6000, "100:00:00"}, {0, "00:00:00"}, {-3, "00:00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(vhs_play(c.t), c.text) << c.t;
}

// Hours 0 and 12 both read 12, told apart by AM and PM. 2026 is shortened to 2k26, while 1999 and
// 2100 stay in full.
TEST(VhsTexts, DateStampOnTheTwelveHourClock) {
    struct Case { int y, mo, d, h, mi; const char* text; } cases[] = {
        {2026, 1, 7, 0, 30, "AM 12:30#JAN.07 2k26"},
        {2026, 1, 7, 9, 5, "AM 09:05#JAN.07 2k26"},
        {2026, 6, 15, 11, 59, "AM 11:59#JUN.15 2k26"},
        {2026, 6, 15, 12, 30, "PM 12:30#JUN.15 2k26"},
        {2026, 12, 31, 13, 5, "PM 01:05#DEC.31 2k26"},
        {1999, 3, 1, 23, 0, "PM 11:00#MAR.01 1999"},
        {2100, 3, 1, 23, 0, "PM 11:00#MAR.01 2100"},
    };
    for (const Case& c : cases) EXPECT_EQ(vhs_text_at(c.y, c.mo, c.d, c.h, c.mi), c.text) << c.h << ":" << c.mi;
}
