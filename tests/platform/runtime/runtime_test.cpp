/*
 * Drives the instance runtime with a small family of kinds whose handlers write into a shared
 * trace, so that the order of calls can be compared as text. The fixture resets the one global
 * runtime and registers the kinds anew before each test, and some tests then put a special class
 * over one of them. Tests run a single phase or a whole frame by hand and check the trace, the
 * counts and the handles. Much of it is about changes made in the middle of an iteration:
 * instances created, destroyed or given another kind. Scenes, async events and paths are covered
 * at the end.
 */
#include "platform/runtime/runtime.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using rt::Instance;
using rt::Phase;

// Handlers append "tag:what" here. Tests clear it after their setup so that the create notes do
// not mix with what they check.
std::vector<std::string> trace;

// These numbers tie a class to its kind: define_kind() sets the parent under the number, and
// register_class() uses the class's own constant.
enum K : int { kBase = 0, kMid = 1, kLeaf = 2, kOther = 3, kSibling = 4, kController = 5 };

// Records every handler that runs, with the instance's tag.
struct Base : Instance {
    static constexpr int kind = kBase;
    // Create runs before the caller can set a tag, so create notes of new instances read
    // "?:create".
    std::string tag = "?";
    int shared = 0;  // a field of the family, kept across a kind change
    void note(const std::string& what) { trace.push_back(tag + ":" + what); }
    void create() override { note("create"); }
    void destroy() override { note("destroy"); }
    void begin_step() override { note("begin"); }
    void alarm(int k) override { note("alarm" + std::to_string(k)); }
    void step() override { note("step:base"); }
    void end_step() override { note("end"); }
    void draw_begin() override { note("drawbegin"); }
    void draw() override { note("draw"); }
    void draw_end() override { note("drawend"); }
    void draw_gui() override { note("gui"); }
    // Carries the fields over to the object of the new kind. It has to happen before that kind's
    // create handler runs, or the handler would note "?" instead of the old tag.
    void adopt(const Instance& old) override {
        Instance::adopt(old);
        // The cast is unchecked and holds only if the old instance is also a Base. A change from
        // Controller to one of these kinds would break it.
        const auto& o = static_cast<const Base&>(old);
        tag = o.tag;
        shared = o.shared;
    }
};

// Calls the parent first.
struct Mid : Base {
    static constexpr int kind = kMid;
    void step() override {
        Base::step();
        note("step:mid");
    }
};

// Calls the parent last.
struct Leaf : Mid {
    static constexpr int kind = kLeaf;
    void step() override {
        note("step:leaf");
        Mid::step();
    }
};

// Does not call the parent at all.
struct Other : Base {
    static constexpr int kind = kOther;
    void step() override { note("step:other"); }
    // Does not call Base::create, so the trace can tell this create from the inherited one.
    void create() override { note("create:other"); }
};

// Inherits its parent's handler without one of its own.
struct Sibling : Base {
    static constexpr int kind = kSibling;
};

// Not a Base: it has no tag, and so it is created directly and not through make().
struct Controller : Instance {
    static constexpr int kind = kController;
    void begin_step() override { trace.push_back("controller:begin"); }
};

// Kinds for single tests; each is registered over kOther by its test.
struct Killer : Base {
    static constexpr int kind = kOther;
    // A handle and not a pointer, so a victim that is already gone gives null and is skipped.
    rt::Handle<Base> victim;
    bool spawn = false;
    void step() override {
        note("step");
        if (auto* v = victim.get()) rt::destroy(v);
        if (spawn) {
            // The create note is written inside this call, before the tag is set on the next line.
            auto* d = rt::create<Base>(0, 0);
            d->tag = "d";
        }
    }
};

// Changes the kind of its targets to Other in its step, as a collision may.
struct Changer : Base {
    // Takes the place of Sibling, because Other has to remain registered as the kind its targets
    // change into.
    static constexpr int kind = kSibling;
    std::vector<rt::Handle<Base>> targets;
    void step() override {
        note("step:changer");
        for (auto& t : targets)
            if (Base* b = t.get()) rt::runtime().change_kind(b, kOther, false);
    }
};

struct Repeater : Base {
    static constexpr int kind = kOther;
    int rings = 0;
    // Sets the alarm again from within its own handler, to ring three frames later.
    void alarm(int) override { ++rings, alarm_[0] = 3; }
};

struct Listener : Base {
    static constexpr int kind = kOther;
    std::vector<int> got;
    // An event without an id is noted as -1 and so is not lost.
    void async_http(const rt::AsyncEvent& ev) override { got.push_back(ev.data.value("id", -1)); }
};

class RuntimeTest : public ::testing::Test {
protected:
    rt::Runtime& r = rt::runtime();
    void SetUp() override {
        // There is no TearDown, so this reset removes whatever the previous test left in the
        // global runtime.
        r.reset();
        trace.clear();
        // A parent of -1 makes a root; Base and Controller are the two roots here. The relations
        // given here decide which kinds a count or an iteration over a parent covers.
        r.define_kind(kBase, "Base", -1);
        r.define_kind(kMid, "Mid", kBase);
        r.define_kind(kLeaf, "Leaf", kMid);
        r.define_kind(kOther, "Other", kBase);
        r.define_kind(kSibling, "Sibling", kBase);
        r.define_kind(kController, "Controller", -1);
        r.register_class<Base>();
        r.register_class<Mid>();
        r.register_class<Leaf>();
        // Registering again also undoes a test that put its own class over this kind.
        r.register_class<Other>();
        r.register_class<Sibling>();
        r.register_class<Controller>();
        r.set_first_in_begin_step(kController);
    }
    template <class T>
    T* make(const std::string& tag, double x = 0, double y = 0) {
        T* t = rt::create<T>(x, y);
        t->tag = tag;
        return t;
    }
    // A whole frame in order. Async events come first, so handlers react to them before the logic
    // phases of the same frame.
    void frame() {
        r.deliver_async();
        r.run_logic_phases();
        r.run_draw_phases();
        r.end_frame();
    }
};

TEST_F(RuntimeTest, FramePhasesRunInOrderWithTheControllerFirstInBeginStep) {
    Base* a = make<Base>("a");
    // An alarm of 1 rings in the first frame, which brings the alarm phase into the trace.
    a->alarm_[0] = 1;
    rt::create<Controller>(0, 0);  // created last, yet its begin step comes first
    trace.clear();
    frame();
    std::vector<std::string> want = {"controller:begin", "a:begin",    "a:alarm0", "a:step:base", "a:end",
                                     "a:drawbegin",      "a:draw",     "a:drawend", "a:gui"};
    EXPECT_EQ(trace, want);
}

TEST_F(RuntimeTest, ParentHandlersRunWhereTheKindCallsThem) {
    struct Case {
        int kind;
        std::vector<std::string> want;
    };
    const std::vector<Case> cases = {
        {kBase, {"t:step:base"}},
        {kMid, {"t:step:base", "t:step:mid"}},                  // parent first
        {kLeaf, {"t:step:leaf", "t:step:base", "t:step:mid"}},  // parent last, through three levels
        {kOther, {"t:step:other"}},                             // not at all
        {kSibling, {"t:step:base"}},                            // inherited
    };
    for (const Case& c : cases) {
        r.clear_instances();
        // The kind is picked at run time, so the result is a plain Instance. The cast is valid
        // because the kinds in the table all derive from Base.
        auto* inst = static_cast<Base*>(r.create(0, 0, c.kind));
        inst->tag = "t";
        trace.clear();
        r.run_phase(Phase::step);
        EXPECT_EQ(trace, c.want) << "kind " << c.kind;
    }
}

TEST_F(RuntimeTest, CreateAndDestroyRunAtOnceAndIdsAreNeverReused) {
    Base* a = rt::create<Base>(1, 2);
    ASSERT_EQ(trace, std::vector<std::string>{"?:create"});  // before create<> returned
    rt::InstanceId first = a->id();
    rt::destroy(a);
    EXPECT_EQ(trace.back(), "?:destroy");
    // The instance is gone from counts and lookups at once, before end_frame() is called.
    EXPECT_EQ(r.count(kBase), 0);
    EXPECT_EQ(r.find(first), nullptr);
    r.end_frame();
    Base* b = rt::create<Base>(0, 0);
    EXPECT_GT(b->id(), first);
    rt::destroy(b);
    rt::destroy(b);  // twice is harmless
    // One note for a and one for b; a second note for b would make it 3.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "?:destroy"), 2);
}

TEST_F(RuntimeTest, DestroyDuringIterationSkipsTheDestroyedAndCreatedOnesWaitForTheNextPhase) {
    // a destroys c from inside its step; b creates d. c must not step, d must not step yet.
    r.register_class<Killer>();
    // Killer is registered for kOther, so creating that kind by number yields a Killer and the
    // cast is right.
    auto* a = static_cast<Killer*>(r.create(0, 0, kOther));
    a->tag = "a";
    auto* b = static_cast<Killer*>(r.create(0, 0, kOther));
    b->tag = "b";
    b->spawn = true;
    Base* c = make<Base>("c");
    // c was created last, so a's step runs before c's turn and can still prevent it.
    a->victim = c;
    trace.clear();
    r.run_phase(Phase::step);
    EXPECT_EQ(trace, (std::vector<std::string>{"a:step", "c:destroy", "b:step", "?:create"}));
    trace.clear();
    r.run_phase(Phase::end_step);
    // d now takes part, after the older instances, and its note carries the tag it lacked at
    // creation.
    EXPECT_EQ(trace, (std::vector<std::string>{"a:end", "b:end", "d:end"}));
    EXPECT_EQ(r.count(kBase), 3);  // a, b (Others are Bases) and d
}

TEST_F(RuntimeTest, NestedIterationsSeeTheSameSnapshotRules) {
    make<Base>("a");
    make<Mid>("b");
    make<Leaf>("c");
    int pairs = 0;
    rt::for_each<Base>([&](Base& outer) {
        // The inner iteration starts anew for each outer instance and covers c too, since a Leaf
        // is also a Mid.
        rt::for_each<Mid>([&](Mid& inner) {
            ++pairs;
            if (outer.tag == "a" && inner.tag == "c") rt::destroy(&inner);
        });
    });
    // a sees b and c (c destroyed during a's pass), b sees b, c is gone before its turn.
    EXPECT_EQ(pairs, 3);
    EXPECT_EQ(r.count(kMid), 1);
}

TEST_F(RuntimeTest, KindChangeKeepsIdPositionAndSharedFieldsAndRunsOnlyTheNewCreate) {
    Base* a = make<Base>("a", 10, 20);
    a->shared = 7;
    a->alarm_[3] = 5;
    rt::Handle<Base> h(a);
    rt::InstanceId id = a->id();
    trace.clear();
    // The test goes on with the returned pointer, because the old one need not be the instance any
    // more.
    Instance* changed = r.change_kind(a, kOther);
    EXPECT_EQ(trace, std::vector<std::string>{"a:create:other"});
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->id(), id);
    EXPECT_EQ(changed->kind(), kOther);
    EXPECT_DOUBLE_EQ(changed->x, 10);
    EXPECT_DOUBLE_EQ(changed->y, 20);
    EXPECT_DOUBLE_EQ(changed->alarm_[3], 5);
    EXPECT_EQ(static_cast<Base*>(changed)->shared, 7);
    EXPECT_EQ(h.get(), changed);  // handles follow the id
    EXPECT_EQ(r.count(kOther), 1);
    // Still 1: an Other counts as a Base, and the old form of the instance is not counted beside
    // it.
    EXPECT_EQ(r.count(kBase), 1);
    // A typed handle checks the kind as well as the id, so a live instance of an unrelated kind
    // gives null.
    EXPECT_EQ(rt::Handle<Mid>(changed).get(), nullptr);  // not a Mid
}

// A kind change during a phase: an instance not yet visited runs its new kind's handler in
// that phase; one already visited does not run again; a kind the iteration no longer
// covers is skipped.
TEST_F(RuntimeTest, KindChangedBeforeItsTurnRunsTheNewKindInThatPhase) {
    r.register_class<Changer>();
    // The order of creation sets the turns: z steps before the changer, b after it.
    Base* before = make<Base>("z");
    auto* c = make<Changer>("c");
    Mid* after = make<Mid>("b");
    c->targets = {rt::Handle<Base>(before), rt::Handle<Base>(after)};
    trace.clear();
    r.run_phase(Phase::step);
    // z has had its step and gets no second one as an Other. The false passed to change_kind()
    // leaves out the create handler, so no "create:other" appears.
    EXPECT_EQ(trace, (std::vector<std::string>{"z:step:base", "c:step:changer", "b:step:other"}));

    // for_each over Mid: the changed one is an Other now and is left out.
    Mid* m1 = make<Mid>("m1");
    Mid* m2 = make<Mid>("m2");
    rt::Handle<Mid> h2(m2);
    std::vector<std::string> seen;
    r.for_each(kMid, [&](Instance& i) {
        seen.push_back(static_cast<Base&>(i).tag);
        // m2 changes while m1 is visited, so it is in the list of this iteration but no longer
        // fits the kind when its turn comes.
        if (&i == m1) r.change_kind(h2.get(), kOther, false);
    });
    EXPECT_EQ(seen, std::vector<std::string>{"m1"});
}

TEST_F(RuntimeTest, AlarmsCountFramesAndFireAtOrBelowZero) {
    struct Case {
        double set;
        int fires_on_frame;  // 0: never
    };
    // Traced for 2.5: the frames leave 1.5, 0.5 and -0.5, so it fires on the third. An alarm that
    // starts at 0 or below is off and is not counted down.
    const std::vector<Case> cases = {{1, 1}, {2, 2}, {2.5, 3}, {0.5, 1}, {0, 0}, {-1, 0}};
    for (const Case& c : cases) {
        r.clear_instances();
        Base* a = make<Base>("a");
        a->alarm_[2] = c.set;
        int fired = 0;
        // Four frames go one past the latest firing, so a second ring would be noticed.
        for (int f = 1; f <= 4; ++f) {
            trace.clear();
            r.run_phase(Phase::alarm);
            if (std::find(trace.begin(), trace.end(), "a:alarm2") != trace.end()) {
                EXPECT_EQ(fired, 0) << "fired twice for " << c.set;
                fired = f;
            }
        }
        EXPECT_EQ(fired, c.fires_on_frame) << "alarm set to " << c.set;
        // After ringing the alarm rests at -1, which is off. One that never ran keeps the value it
        // was given.
        EXPECT_DOUBLE_EQ(a->alarm_[2], c.fires_on_frame ? -1 : c.set);
    }
}

TEST_F(RuntimeTest, AnAlarmHandlerMayRearmItself) {
    r.register_class<Repeater>();
    auto* a = static_cast<Repeater*>(r.create(0, 0, kOther));
    a->alarm_[0] = 3;
    for (int f = 0; f < 9; ++f) r.run_phase(Phase::alarm);
    // Rings on frames 3, 6 and 9. The resting value of -1 must be written before the handler runs;
    // written afterwards, it would erase the new alarm and leave a single ring.
    EXPECT_EQ(a->rings, 3);
}

TEST_F(RuntimeTest, QueriesIncludeDescendantsAndNearestHonoursTheExclusion) {
    Base* a = make<Base>("a", 0, 0);
    Mid* b = make<Mid>("b", 10, 0);
    Leaf* c = make<Leaf>("c", 3, 4);
    make<Other>("d", 100, 100);
    EXPECT_EQ(rt::count<Base>(), 4);
    EXPECT_EQ(rt::count<Mid>(), 2);
    EXPECT_EQ(rt::count<Leaf>(), 1);
    // c is a Mid as well, but b was created earlier.
    EXPECT_EQ(rt::first<Mid>(), b);
    EXPECT_TRUE(r.is_ancestor(kLeaf, kBase));
    EXPECT_FALSE(r.is_ancestor(kBase, kLeaf));
    EXPECT_FALSE(r.is_ancestor(kOther, kMid));
    EXPECT_EQ(rt::nearest<Base>(0, 0), a);
    // With a excluded, c at (3, 4) is 5 away and beats b, which is 10 away.
    EXPECT_EQ(rt::nearest<Base>(0, 0, a), c);
    EXPECT_EQ(rt::nearest<Mid>(9, 0), b);
    // b is 1 away from (9, 0) but excluded, so c follows at about 7.2.
    EXPECT_EQ(rt::nearest<Mid>(9, 0, b), c);
    // Excluding the one Leaf leaves no candidate, and the answer is null.
    EXPECT_EQ(rt::nearest<Leaf>(0, 0, c), nullptr);
    rt::destroy(c);
    EXPECT_EQ(rt::nearest<Base>(0, 0, a), b);
    EXPECT_FALSE(rt::exists<Leaf>());
}

TEST_F(RuntimeTest, DrawPhasesRunByDescendingDepthWithTiesInCreationOrderAndSkipInvisible) {
    make<Base>("a")->depth = 0;
    make<Base>("b")->depth = 100;
    make<Base>("c")->depth = 0;
    make<Base>("d")->depth = -50;
    Base* e = make<Base>("e");
    // The greatest depth would put e first, so its absence from the trace is due to visible alone.
    e->depth = 1000;
    e->visible = false;
    trace.clear();
    r.run_phase(Phase::draw);
    // Greater depth is drawn earlier and so lies underneath. a and c share depth 0 and keep their
    // order of creation.
    EXPECT_EQ(trace, (std::vector<std::string>{"b:draw", "a:draw", "c:draw", "d:draw"}));
    trace.clear();
    r.perform_draw(e);  // on demand, whatever its visibility
    EXPECT_EQ(trace, std::vector<std::string>{"e:draw"});
}

TEST_F(RuntimeTest, StaleHandlesAreEmpty) {
    Base* a = make<Base>("a");
    rt::Handle<Base> h(a);
    rt::Handle<Base> none;
    EXPECT_TRUE(h);
    EXPECT_FALSE(none);
    // Ids that name no instance give an empty handle and not an error.
    EXPECT_FALSE(rt::Handle<Base>::from_id(-1));
    EXPECT_FALSE(rt::Handle<Base>::from_id(rt::NO_INSTANCE));
    rt::destroy(a);
    // The handle was not touched; it turns empty because the lookup by id no longer finds the
    // instance.
    EXPECT_FALSE(h);
    EXPECT_EQ(h.get(), nullptr);
}

TEST_F(RuntimeTest, SceneChangeKeepsPersistentInstancesAndRunsTheNewSceneEntry) {
    Base* keep = nullptr;
    r.define_scene(0, [&] {
        keep = make<Base>("keep");
        // The flag must be set before the change of scene is carried out, or keep would be removed
        // together with temp.
        keep->persistent = true;
        r.goto_scene(1);          // requested first ...
        make<Base>("temp");       // ... the rest of the entry still runs
    });
    r.define_scene(1, [&] { make<Base>("splash"); });
    r.start(0);
    // The requested change is carried out before start() returns, with no frame needed.
    EXPECT_EQ(r.scene(), 1);
    ASSERT_EQ(r.count(kBase), 2);
    // The same pointer is still valid: a persistent instance is kept, not created again.
    EXPECT_EQ(rt::first<Base>(), keep);
    std::vector<std::string> tags;
    rt::for_each<Base>([&](Base& b) { tags.push_back(b.tag); });
    EXPECT_EQ(tags, (std::vector<std::string>{"keep", "splash"}));
}

TEST_F(RuntimeTest, AsyncEventsWaitForTheGapBetweenFrames) {
    r.register_class<Listener>();
    auto* l = static_cast<Listener*>(r.create(0, 0, kOther));
    rt::AsyncEvent ev;
    ev.type = rt::AsyncType::http;
    ev.data["id"] = 42;
    rt::post_async(ev);
    // The event is already queued, but the logic phases alone must not hand it out.
    r.run_logic_phases();
    EXPECT_TRUE(l->got.empty());
    r.deliver_async();
    EXPECT_EQ(l->got, std::vector<int>{42});
    r.deliver_async();
    // The delivery emptied the queue, so a second one brings nothing new.
    EXPECT_EQ(l->got.size(), 1u);
}

TEST_F(RuntimeTest, PathPlacementFollowsThePositionAlongTheLength) {
    // An L-shaped path of length 200: 100 along x, then 100 along y.
    int p = r.add_path(rt::Path({{0, 0}, {100, 0}, {100, 100}}, false, false));
    struct Case {
        double t, x, y;
    };
    // Positions are fractions of the length: 0.75 of 200 is 150, so 100 along x and 50 along y. A
    // position of 2 lies past the end and is held there.
    for (const Case& c : std::vector<Case>{{0, 0, 0}, {0.25, 50, 0}, {0.5, 100, 0}, {0.75, 100, 50}, {1, 100, 100}, {2, 100, 100}}) {
        rt::PathPoint pt = r.path(p)->at(c.t);
        EXPECT_NEAR(pt.x, c.x, 1e-9) << c.t;
        EXPECT_NEAR(pt.y, c.y, 1e-9) << c.t;
    }
    // An instance moved by speed 0 along the path is placed where its position says.
    Base* a = make<Base>("a");
    r.path_start(a, p, 0, 0, true);
    // At speed 0 the phase does not advance this value but still places the instance by it.
    a->path_position = 0.75;
    r.run_phase(Phase::path);
    EXPECT_NEAR(a->x, 100, 1e-9);
    EXPECT_NEAR(a->y, 50, 1e-9);
    // At speed 50 it advances a quarter of the path per frame and stops at the end.
    r.path_start(a, p, 50, 0, true);
    for (int f = 0; f < 3; ++f) r.run_phase(Phase::path);
    // 50 of 200 is 0.25 a frame, so three frames make 0.75. That holds only because path_start()
    // put the position back to 0 from the 0.75 set earlier.
    EXPECT_NEAR(a->path_position, 0.75, 1e-9);
    for (int f = 0; f < 3; ++f) r.run_phase(Phase::path);
    // The first of these frames reaches the end, and -1 then means that no path is being followed.
    // The remaining frames leave the instance at the end point.
    EXPECT_EQ(a->path_index, -1);
    EXPECT_NEAR(a->x, 100, 1e-9);
    EXPECT_NEAR(a->y, 100, 1e-9);
}

TEST_F(RuntimeTest, SmoothPathsKeepTheirEndsAndStayInsideTheControlPolygon) {
    rt::Path smooth({{0, 0}, {100, 0}, {100, 100}}, true, false);
    EXPECT_NEAR(smooth.at(0).x, 0, 1e-9);
    EXPECT_NEAR(smooth.at(1).y, 100, 1e-9);
    // The straight corners would give 200 and the direct diagonal about 141, so a length between
    // 150 and 200 shows a curve that bends towards the corner without reaching it.
    EXPECT_LT(smooth.length(), 200);  // the corner is cut
    EXPECT_GT(smooth.length(), 150);
    rt::PathPoint mid = smooth.at(0.5);
    // The middle stays off the corner at (100, 0), which the same path without smoothing would
    // pass through.
    EXPECT_LT(mid.x, 100);
    EXPECT_GT(mid.y, 0);
}

}  // namespace
