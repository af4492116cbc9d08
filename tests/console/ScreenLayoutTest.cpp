// The clock pictures the console shows, read back as the digits the window draws.

#include "console/ScreenLayout.h"

#include "console/ClockPictures.h"

#include <gtest/gtest.h>
#include <map>

using namespace th::console;

TEST(ScreenLayout, ClockPicturesReadBackAsTheirDigits) {
    struct Case {
        int minutes, seconds;
        const char* shown; // tens of minutes, minutes, tens of seconds, seconds; '_' none
    };
    const Case cases[] = {
        {10, 0, "1000"}, {9, 45, "_945"}, {0, 15, "_015"}, {12, 0, "1200"}, {5, 30, "_530"}};
    for (const Case& c : cases) {
        std::map<int, char> byX;
        for (const std::string& name : th::ClockPictures(c.minutes, c.seconds)) {
            const DigitPlace d = ClockDigitPlace(name);
            ASSERT_GE(d.digit, 0) << name;
            byX[d.x] = static_cast<char>('0' + d.digit);
        }
        std::string text;
        for (int x : {466, 483, 505, 522})
            text += byX.count(x) ? byX[x] : '_';
        EXPECT_EQ(text, c.shown) << c.minutes << ":" << c.seconds;
    }
    EXPECT_EQ(ClockDigitPlace("imgQuarter1").digit, -1);
    EXPECT_EQ(PeriodPictureOf("imgQuarter3"), "NEGYED3");
    EXPECT_EQ(PeriodPictureOf("imgQuarterOverTime"), "NEGYEDH");
    EXPECT_EQ(PeriodPictureOf("imgPerc05"), "");
}
