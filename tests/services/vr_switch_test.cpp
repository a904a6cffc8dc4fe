// The VR mode switch: the step rate, the screen metrics, the camcorder look and its return.
#include "fixture.hpp"

#include "platform/gfx/surface.hpp"
#include "services/vr_switch.hpp"

namespace {

class VrSwitch : public ServicesTest {
protected:
    void TearDown() override {
        app::set_step_rate(60);
        ServicesTest::TearDown();
    }
};

TEST_F(VrSwitch, OnAndOff) {
    sys::set_display_size(1000, 1434);
    oController& c = controller();
    c.pfx = 1;
    set_vr(1);
    EXPECT_EQ(global.VR, 1);
    EXPECT_EQ(app::step_rate(), 120);
    EXPECT_DOUBLE_EQ(app::frame_seconds(), 1.0 / 120);
    EXPECT_EQ(c.pfx, 0);
    EXPECT_EQ(global.vhs, 1);
    EXPECT_EQ(global.SCREEN_ORIENTATION, 1);
    // Each eye is half the longer side; the desktop window holds both.
    EXPECT_EQ(global.w, 717);
    EXPECT_EQ(global.h, 1000);
    EXPECT_EQ(sys::window_width(), 1434);
    c.VRF = 0;
    set_vr(0);
    EXPECT_EQ(global.VR, 0);
    EXPECT_EQ(app::step_rate(), 60);
    EXPECT_EQ(c.pfx, 1);
    EXPECT_EQ(c.VRF, 1);
    EXPECT_EQ(c.vrsurf, -1);
    EXPECT_EQ(global.w, 1434);
    EXPECT_EQ(global.h, 1000);
    sys::set_display_size(0, 0);
}

}  // namespace
