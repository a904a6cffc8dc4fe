#pragma once
// A fresh runtime holding one instance that keeps every HTTP, dialog, cloud, social and push
// event delivered to it, so a test sees events exactly as the game's handlers would.

#include "platform/runtime/runtime.hpp"

#include <vector>

namespace testing_async {

struct Catcher : rt::Instance {
    static constexpr int kind = 0;
    static inline std::vector<rt::AsyncEvent> seen;
    void async_http(const rt::AsyncEvent& e) override { seen.push_back(e); }
    void async_dialog(const rt::AsyncEvent& e) override { seen.push_back(e); }
    void async_cloud(const rt::AsyncEvent& e) override { seen.push_back(e); }
    void async_social(const rt::AsyncEvent& e) override { seen.push_back(e); }
    void async_push(const rt::AsyncEvent& e) override { seen.push_back(e); }
};

inline void install_catcher() {
    rt::Runtime& r = rt::runtime();
    r.reset();
    r.define_kind(Catcher::kind, "oCatcher", -1);
    r.register_class<Catcher>();
    r.create(0, 0, Catcher::kind);
    Catcher::seen.clear();
}

// Delivers what was posted since the last call and returns everything seen so far.
inline const std::vector<rt::AsyncEvent>& deliver() {
    rt::runtime().deliver_async();
    return Catcher::seen;
}

}  // namespace testing_async
