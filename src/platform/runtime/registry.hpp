#pragma once
// Names the outside world may use: scripts that the scenario runner can call by name, and
// the globals and singleton fields that a state dump writes. Each subsystem registers its
// own at start-up; nothing here knows the game.

#include "platform/runtime/instance.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace rt {

using Value = std::variant<double, std::string>;
using Script = std::function<Value(const std::vector<Value>&)>;

std::string value_to_string(const Value& v);  // numbers in the shortest exact form, texts quoted
double value_number(const Value& v);          // a text reads as 0
std::string value_text(const Value& v);       // a number reads as its shortest form

// What one argument of a registered script may be. Calls from outside (the runner's
// --call and script lines, the fuzzer) are checked against these before the script runs:
// a number outside its range is refused like a text where a number belongs.
//
// Every number argument declares its range where the script is registered:
//     reg.add_script("spawn_stack", &spawn_stack, {rt::whole_arg(0, 56), rt::number_in(0, 1), ...});
// with counts within what the game can hold and indices within their table. A number
// argument without a declared range (number_arg(), or one inferred from a C++ type) is
// listed by undeclared_scripts(), and the registry test fails naming the script.
struct Param {
    enum Type { number, text, either };
    Type type = number;
    double lo = -HUGE_VAL, hi = HUGE_VAL;  // numbers: the allowed range, after rounding when whole
    bool whole = false;                    // numbers: taken to the nearest whole number
    bool declared = true;                  // false: a number whose range nobody has declared
    std::optional<Value> fallback;         // set: the argument may be left out
    bool repeats = false;                  // the last one only: may be given any number of times
    Param optional(Value v) const { Param p = *this; p.fallback = std::move(v); return p; }
    Param repeating() const { Param p = *this; p.repeats = true; return p; }
};
using Params = std::vector<Param>;
// Any number: no range declared (the registry test lists the script until it has one).
inline Param number_arg() { Param p; p.declared = false; return p; }
// A number from lo to hi; a whole number from lo to hi (rounded to the nearest first).
inline Param number_in(double lo, double hi) { Param p; p.lo = lo; p.hi = hi; return p; }
inline Param whole_arg(double lo, double hi) { Param p; p.lo = lo; p.hi = hi; p.whole = true; return p; }
inline Param text_arg() { Param p; p.type = Param::text; return p; }
inline Param either_arg() { Param p; p.type = Param::either; return p; }

// "(number, text = \"x\", number...)"
std::string describe_params(const Params& params);
// Empty when args suit params (then the left-out optional arguments are appended to args),
// else why not.
std::string check_args(const Params& params, std::vector<Value>& args);

namespace detail {
// An integral argument is range-checked before a checked call; an unchecked caller gets
// the nearest value of the type instead of an undefined conversion.
template <class U>
U to_integral(double v) {
    constexpr double lo = static_cast<double>(std::numeric_limits<U>::min());
    constexpr double hi = static_cast<double>(std::numeric_limits<U>::max());
    if (!(v > lo)) return std::numeric_limits<U>::min();
    if (!(v < hi)) return std::numeric_limits<U>::max();
    return static_cast<U>(std::llround(v));
}
template <class T, class U = std::remove_cvref_t<T>>
U from_value(const std::vector<Value>& args, size_t i) {
    if constexpr (std::is_same_v<U, std::string>) return i < args.size() ? value_text(args[i]) : std::string();
    else if constexpr (std::is_same_v<U, bool>) return i < args.size() && value_number(args[i]) != 0;
    else if constexpr (std::is_integral_v<U>) return i < args.size() ? to_integral<U>(value_number(args[i])) : U{};
    else return i < args.size() ? static_cast<U>(value_number(args[i])) : U{};
}
// The declaration a C++ argument type implies: a text for strings, a whole number within
// the type's range for integers, any number otherwise.
template <class T, class U = std::remove_cvref_t<T>>
Param param_of() {
    if constexpr (std::is_same_v<U, std::string>) return either_arg();
    else if constexpr (std::is_same_v<U, bool>) return number_arg();
    else if constexpr (std::is_integral_v<U>) {
        // 64-bit limits are not exact as doubles; stay inside them.
        constexpr double lo = std::max(static_cast<double>(std::numeric_limits<U>::min()), -9.2e18);
        constexpr double hi = std::min(static_cast<double>(std::numeric_limits<U>::max()), 9.2e18);
        Param p = whole_arg(lo, hi);
        p.declared = false;  // the type's range, not the game's
        return p;
    } else return number_arg();
}
template <class R>
Value to_value(R&& r) {
    using U = std::remove_cvref_t<R>;
    if constexpr (std::is_convertible_v<U, std::string>) return Value(std::string(r));
    else return Value(static_cast<double>(r));
}
template <class R, class... A, size_t... I>
Script wrap(R (*fn)(A...), std::index_sequence<I...>) {
    return [fn](const std::vector<Value>& args) -> Value {
        if constexpr (std::is_void_v<R>) { fn(from_value<A>(args, I)...); return Value(0.0); }
        else return to_value(fn(from_value<A>(args, I)...));
    };
}
}  // namespace detail

class Registry {
public:
    // --- scripts ---
    // A script over the argument list, taking what params declare.
    void add_script(const std::string& name, Params params, Script fn) {
        scripts_[name] = std::move(fn);
        params_[name] = std::move(params);
    }
    // Wraps a free function whose arguments and result are numbers, truth values or texts;
    // its arguments are declared by their types, each one required.
    template <class R, class... A>
    void add_script(const std::string& name, R (*fn)(A...)) {
        add_script(name, Params{detail::param_of<A>()...}, detail::wrap(fn, std::index_sequence_for<A...>{}));
    }
    // The same with each argument declared, one Param per argument of fn.
    template <class R, class... A>
    void add_script(const std::string& name, R (*fn)(A...), Params params) {
        if (params.size() != sizeof...(A)) {
            // A list that does not match the function declares nothing.
            params = Params{detail::param_of<A>()...};
            for (Param& p : params) p.declared = false;
        }
        add_script(name, std::move(params), detail::wrap(fn, std::index_sequence_for<A...>{}));
    }
    const Script* script(const std::string& name) const;
    const Params* script_params(const std::string& name) const;
    std::vector<std::string> script_names() const;
    // The scripts with an argument whose range is not declared, each with the argument's
    // place: "spawn_stack (argument 2)".
    std::vector<std::string> undeclared_scripts() const;

    // --- dump fields ---
    using GlobalGetter = std::function<nlohmann::json()>;
    using FieldGetter = std::function<nlohmann::json(const Instance&)>;
    void add_global(const std::string& name, GlobalGetter get) { globals_[name] = std::move(get); }
    // A field of a singleton kind: the dump reads it from the kind's first instance.
    void add_field(int kind, const std::string& field, FieldGetter get) { fields_[kind][field] = std::move(get); }
    const std::map<std::string, GlobalGetter>& globals() const { return globals_; }
    const std::map<int, std::map<std::string, FieldGetter>>& fields() const { return fields_; }

    // --- writable numbers: registered number globals and singleton fields ---
    using GlobalSetter = std::function<void(double)>;
    using FieldSetter = std::function<void(Instance&, double)>;
    void add_global_setter(const std::string& name, GlobalSetter set) { global_setters_[name] = std::move(set); }
    void add_field_setter(int kind, const std::string& field, FieldSetter set) { field_setters_[kind][field] = std::move(set); }
    const GlobalSetter* global_setter(const std::string& name) const;
    const FieldSetter* field_setter(int kind, const std::string& field) const;

    void clear();

private:
    std::map<std::string, Script> scripts_;
    std::map<std::string, Params> params_;
    std::map<std::string, GlobalGetter> globals_;
    std::map<int, std::map<std::string, FieldGetter>> fields_;
    std::map<std::string, GlobalSetter> global_setters_;
    std::map<int, std::map<std::string, FieldSetter>> field_setters_;
};

Registry& registry();

// Any number stays finite in JSON: NaN and infinities would make the dump invalid.
nlohmann::json json_number(double v);

}  // namespace rt

// Registers global.NAME for the dump: RT_GLOBAL(reg, SECURE_MONEY).
// A number global also becomes writable by name (the runner's "set").
#define RT_GLOBAL(reg, name)                                                          \
    do {                                                                              \
        (reg).add_global(#name, [] { return ::rt::to_dump(global.name); });           \
        if constexpr (std::is_arithmetic_v<std::remove_cvref_t<decltype(global.name)>>) \
            (reg).add_global_setter(#name, [](double v) { ::rt::assign_number(global.name, v); }); \
    } while (0)
// Registers a field of a singleton kind: RT_FIELD(reg, oController, level).
#define RT_FIELD(reg, Kind, field)                                                                     \
    do {                                                                                               \
        (reg).add_field(::rt::kind_of<Kind>(), #field,                                                 \
                        [](const ::rt::Instance& i) { return ::rt::to_dump(static_cast<const Kind&>(i).field); }); \
        if constexpr (std::is_arithmetic_v<std::remove_cvref_t<decltype(std::declval<Kind&>().field)>>) \
            (reg).add_field_setter(::rt::kind_of<Kind>(), #field, [](::rt::Instance& i, double v) {     \
                ::rt::assign_number(static_cast<Kind&>(i).field, v);                                   \
            });                                                                                        \
    } while (0)
// Registers fields of one kind, each as RT_FIELD does: RT_FIELDS(reg, oEnemy, basehp, maxhp, rot).
// Every kind registers its fields this way (up to 256 names a call).
#define RT_FIELDS(reg, Kind, ...) __VA_OPT__(RT_FIELDS_EXPAND_(RT_FIELDS_ONE_(reg, Kind, __VA_ARGS__)))
#define RT_FIELDS_ONE_(reg, Kind, field, ...) \
    RT_FIELD(reg, Kind, field);               \
    __VA_OPT__(RT_FIELDS_AGAIN_ RT_FIELDS_PARENS_(reg, Kind, __VA_ARGS__))
#define RT_FIELDS_PARENS_ ()
#define RT_FIELDS_AGAIN_() RT_FIELDS_ONE_
#define RT_FIELDS_EXPAND_(...) RT_FIELDS_EXPAND4_(RT_FIELDS_EXPAND4_(RT_FIELDS_EXPAND4_(RT_FIELDS_EXPAND4_(__VA_ARGS__))))
#define RT_FIELDS_EXPAND4_(...) RT_FIELDS_EXPAND3_(RT_FIELDS_EXPAND3_(RT_FIELDS_EXPAND3_(RT_FIELDS_EXPAND3_(__VA_ARGS__))))
#define RT_FIELDS_EXPAND3_(...) RT_FIELDS_EXPAND2_(RT_FIELDS_EXPAND2_(RT_FIELDS_EXPAND2_(RT_FIELDS_EXPAND2_(__VA_ARGS__))))
#define RT_FIELDS_EXPAND2_(...) RT_FIELDS_EXPAND1_(RT_FIELDS_EXPAND1_(RT_FIELDS_EXPAND1_(RT_FIELDS_EXPAND1_(__VA_ARGS__))))
#define RT_FIELDS_EXPAND1_(...) __VA_ARGS__

namespace rt {
template <class T>
void assign_number(T& target, double v) {
    if constexpr (std::is_floating_point_v<T>) target = static_cast<T>(v);
    else if constexpr (std::is_same_v<T, bool>) target = v != 0;
    else if constexpr (std::is_integral_v<T>) target = static_cast<T>(std::llround(v));
}
template <class T>
nlohmann::json to_dump(const T& v) {
    if constexpr (std::is_floating_point_v<T>) return json_number(static_cast<double>(v));
    else if constexpr (std::is_arithmetic_v<T>) return nlohmann::json(v);
    else if constexpr (std::is_convertible_v<T, std::string>) return nlohmann::json(std::string(v));
    else {
        nlohmann::json a = nlohmann::json::array();
        for (const auto& e : v) a.push_back(to_dump(e));
        return a;
    }
}
}  // namespace rt
