/*
 * Lets a script create, read, change and list live game instances by text or number. Each call
 * checks its argument count first, resolves its instance or kind, then acts on the shared runtime
 * and registry. Failures come back as ordinary text values starting with "error: ", so a caller
 * has to look at the text to tell them from results. Field reads and writes share one walk up the
 * kind's ancestors.
 */
#include "scenario/actor_calls.hpp"
#include "core/script_args.hpp"

#include "core/numbers.hpp"
#include "platform/runtime/runtime.hpp"

#include <charconv>
#include <cmath>
#include <string>

namespace scenario {

namespace {

rt::Value error(const std::string& text) { return rt::Value("error: " + text); }

// Gives -1 for anything but text, so callers need only test for a negative kind.
int kind_named(const rt::Value& v) {
    return std::holds_alternative<std::string>(v) ? rt::runtime().kind_by_name(std::get<std::string>(v)) : -1;
}

// An id, or a kind name standing for its newest live instance.
rt::Instance* who(const rt::Value& v) {
    rt::Runtime& r = rt::runtime();
    if (const double* d = std::get_if<double>(&v)) {
        // NaN and infinity have no integer id, so they are turned away before the conversion.
        if (!std::isfinite(*d)) return nullptr;
        return r.find(to_int<rt::InstanceId>(*d));
    }
    int k = kind_named(v);
    if (k < 0) {
        // A numeric id given as text (quoted) still names its instance.
        const std::string& s = std::get<std::string>(v);
        long long id = 0;
        auto res = std::from_chars(s.data(), s.data() + s.size(), id);
        // The whole text must be digits: "12" looks up id 12, while "12a" stops at the "a" and
        // finds nothing, as does empty text.
        return res.ec == std::errc() && res.ptr == s.data() + s.size() ? r.find(id) : nullptr;
    }
    // The highest id counts as newest, whatever order the loop visits; with no live instance this
    // stays null.
    rt::Instance* newest = nullptr;
    r.for_each(k, [&](rt::Instance& i) {
        if (!newest || i.id() > newest->id()) newest = &i;
    });
    return newest;
}

// Walks the kind and its ancestors for a registered getter (or setter).
template <class F>
auto find_in_ancestry(int kind, F&& lookup) -> decltype(lookup(kind)) {
    // The nearest registration wins, so a kind's own field hides an ancestor's of the same name. A
    // missing kind record or a negative parent ends the walk with an empty result.
    rt::Runtime& r = rt::runtime();
    for (int k = kind; k >= 0;) {
        if (auto found = lookup(k)) return found;
        const rt::KindInfo* info = r.kind_info(k);
        k = info ? info->parent : -1;
    }
    return {};
}

rt::Value spawn(const std::vector<rt::Value>& a) {
    if (a.size() < 3) return error("spawn KIND X Y");
    int k = kind_named(a[0]);
    if (k < 0) return error("unknown kind");
    double x = rt::value_number(a[1]), y = rt::value_number(a[2]);
    if (!std::isfinite(x) || !std::isfinite(y)) return error("bad position");
    rt::Instance* i = rt::runtime().create(x, y, k);
    return i ? rt::Value(static_cast<double>(i->id())) : error("not created");
}

rt::Value inst(const std::vector<rt::Value>& a) {
    if (a.size() < 2) return error("inst WHO FIELD");
    rt::Instance* i = who(a[0]);
    if (!i) return error("no such instance");
    std::string field = rt::value_text(a[1]);
    // Position is answered before the registry is asked, so a registered field named x or y is
    // never reached here.
    if (field == "x") return i->x;
    if (field == "y") return i->y;
    const auto& fields = rt::registry().fields();
    const rt::Registry::FieldGetter* get = find_in_ancestry(i->kind(), [&](int k) -> const rt::Registry::FieldGetter* {
        auto kf = fields.find(k);
        if (kf == fields.end()) return nullptr;
        auto f = kf->second.find(field);
        return f == kf->second.end() ? nullptr : &f->second;
    });
    if (!get) return error("no field " + field);
    nlohmann::json j = (*get)(*i);
    // Numbers and strings come back plain, a string without quotes; the rest becomes JSON text, so
    // a true field reads as "true".
    if (j.is_number()) return j.get<double>();
    if (j.is_string()) return j.get<std::string>();
    return j.dump();
}

rt::Value inst_set(const std::vector<rt::Value>& a) {
    if (a.size() < 3) return error("inst_set WHO FIELD VALUE");
    rt::Instance* i = who(a[0]);
    if (!i) return error("no such instance");
    std::string field = rt::value_text(a[1]);
    // Quoted digits such as "5" are text and are refused too.
    if (!std::holds_alternative<double>(a[2]) || !std::isfinite(std::get<double>(a[2]))) return error("VALUE must be a number");
    double v = std::get<double>(a[2]);
    if (field == "x") return i->x = v;
    if (field == "y") return i->y = v;
    const rt::Registry::FieldSetter* set = find_in_ancestry(
        i->kind(), [&](int k) { return rt::registry().field_setter(k, field); });
    if (!set) return error("no number field " + field);
    (*set)(*i, v);
    // Echoes the value asked for, without reading the field back after the setter.
    return v;
}

rt::Value ids(const std::vector<rt::Value>& a) {
    if (a.empty()) return error("ids KIND");
    int k = kind_named(a[0]);
    if (k < 0) return error("unknown kind");
    // A known kind with nothing alive yields "[]", not an error.
    nlohmann::json list = nlohmann::json::array();
    rt::runtime().for_each(k, [&](rt::Instance& i) { list.push_back(i.id()); });
    return list.dump();
}

}  // namespace

void register_actor_calls(rt::Registry& reg) {
    // WHO, KIND and FIELD may be ids or names; a VALUE that is no number is refused by inst_set itself.
    const rt::Param name = rt::either_arg();
    reg.add_script("spawn", {name, arg::coordinate(), arg::coordinate()}, spawn);
    reg.add_script("inst", {name, name}, inst);
    reg.add_script("inst_set", {name, name, name}, inst_set);
    reg.add_script("ids", {name}, ids);
}

}  // namespace scenario
