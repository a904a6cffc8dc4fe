// The runner's input script: the parser, the call check against declared arguments and
// the escaping of error messages, on any bytes.
#include "scenario/script.hpp"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {
double add(double a, double b) { return a + b; }
double twice(int n) { return 2.0 * n; }
std::string name(const std::string& s) { return s + "!"; }
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Scripts of every kind of declaration: inferred numbers, whole numbers and texts, and
    // a declared text with an optional repeating number.
    rt::Registry& reg = rt::registry();
    reg.add_script("test_add", &add);
    reg.add_script("test_twice", &twice);
    reg.add_script("test_name", &name);
    reg.add_script("test_sum", {rt::text_arg(), rt::number_arg().optional(0.0).repeating()},
                   [](const std::vector<rt::Value>& a) -> rt::Value { return double(a.size()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    scenario::ParseError err;
    auto events = scenario::parse_script(text, err);
    if (!events) {
        // An error message never carries a raw control byte.
        for (unsigned char c : err.message)
            if (c < 0x20 || c == 0x7f) std::abort();
        return 0;
    }
    for (scenario::Event& ev : *events) {
        if (ev.verb != scenario::Verb::call) continue;
        bool ok = false;
        scenario::run_call(ev, ok);
        scenario::check_call(ev);
    }
    std::string error;
    scenario::parse_call(text, error);
    return 0;
}
