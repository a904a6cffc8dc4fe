/*
 * Looks up scripts, their parameters, and setters for globals and fields by name, and converts and
 * checks the values passed to them. The lookups return pointers into the registry's own maps, or
 * null for an unknown name, so clear leaves pointers handed out earlier dangling. check_args tests
 * a call against its parameter list and fills in fallbacks, while describe_params puts the same
 * list into words. Numbers in these texts all go through shortest, which keeps their form the same
 * everywhere.
 */
#include "platform/runtime/registry.hpp"

#include <charconv>
#include <cstdio>

namespace rt {

Registry& registry() {
    static Registry r;
    return r;
}

void Registry::clear() {
    scripts_.clear();
    params_.clear();
    globals_.clear();
    fields_.clear();
    global_setters_.clear();
    field_setters_.clear();
}

const Registry::GlobalSetter* Registry::global_setter(const std::string& name) const {
    auto it = global_setters_.find(name);
    return it == global_setters_.end() ? nullptr : &it->second;
}

const Registry::FieldSetter* Registry::field_setter(int kind, const std::string& field) const {
    auto k = field_setters_.find(kind);
    if (k == field_setters_.end()) return nullptr;
    auto it = k->second.find(field);
    return it == k->second.end() ? nullptr : &it->second;
}

const Script* Registry::script(const std::string& name) const {
    auto it = scripts_.find(name);
    return it == scripts_.end() ? nullptr : &it->second;
}

const Params* Registry::script_params(const std::string& name) const {
    auto it = params_.find(name);
    return it == params_.end() ? nullptr : &it->second;
}

std::vector<std::string> Registry::script_names() const {
    std::vector<std::string> names;
    for (const auto& [n, s] : scripts_) names.push_back(n);
    return names;
}

std::vector<std::string> Registry::undeclared_scripts() const {
    std::vector<std::string> out;
    for (const auto& [name, params] : params_)
        for (size_t i = 0; i < params.size(); ++i)
            if (!params[i].declared) {
                // Each script is listed once, with its first undeclared argument counted from 1;
                // the break skips the rest.
                out.push_back(name + " (argument " + std::to_string(i + 1) + ")");
                break;
            }
    return out;
}

static std::string shortest(double v) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    // Whole numbers below 1e15 are printed without exponent or decimal point, so 100000 stays
    // 100000. The size limit also keeps the text well inside the 32-byte buffer.
    if (v == std::floor(v) && std::fabs(v) < 1e15) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", v);
        return buf;
    }
    char buf[64];
    // Without a format or precision, to_chars writes the shortest text that reads back as the same
    // double, such as 0.1. It adds no terminating zero, hence the string is built from the end
    // pointer.
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

std::string value_to_string(const Value& v) {
    if (const double* d = std::get_if<double>(&v)) return shortest(*d);
    // A text from outside may hold bytes that are no UTF-8: shown replaced, never an exception.
    return nlohmann::json(std::get<std::string>(v)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

double value_number(const Value& v) {
    if (const double* d = std::get_if<double>(&v)) return *d;
    return 0;
}

// Gives a text as it is, where value_to_string puts it in quotes and escapes it as JSON.
std::string value_text(const Value& v) {
    if (const std::string* s = std::get_if<std::string>(&v)) return *s;
    return shortest(std::get<double>(v));
}

nlohmann::json json_number(double v) {
    // JSON has no notation for NaN or infinity, so they become null.
    if (!std::isfinite(v)) return nlohmann::json(nullptr);
    // Below 9e15 a whole double converts to an integer exactly, and 3.0 is written as 3.
    if (v == std::floor(v) && std::fabs(v) < 9e15) return nlohmann::json(static_cast<long long>(v));
    return nlohmann::json(v);
}

}  // namespace rt

namespace rt {

namespace {

std::string describe_param(const Param& p) {
    std::string out;
    if (p.type == Param::text) out = "text";
    else if (p.type == Param::either) out = "number or text";
    else {
        out = p.whole ? "whole number" : "number";
        // One limit is enough to show the range, and an open side reads as inf: a whole number
        // from 0 up with fallback 3 gives "whole number 0..inf = 3".
        if (p.lo > -HUGE_VAL || p.hi < HUGE_VAL) out += " " + shortest(p.lo) + ".." + shortest(p.hi);
    }
    if (p.fallback) out += " = " + value_to_string(*p.fallback);
    if (p.repeats) out += "...";
    return out;
}

bool suits(const Param& p, const Value& v) {
    const double* d = std::get_if<double>(&v);
    if (p.type == Param::either) return true;
    if (p.type == Param::text) return !d;
    if (!d || !std::isfinite(*d)) return false;
    // Rounding comes before the range test, so for a whole number in 1..5 the value 5.4 passes as
    // 5 and 5.5 fails as 6. The argument itself is not changed.
    const double n = p.whole ? std::round(*d) : *d;
    return n >= p.lo && n <= p.hi;
}

}  // namespace

std::string describe_params(const Params& params) {
    std::string out = "(";
    for (size_t i = 0; i < params.size(); ++i) out += (i ? ", " : "") + describe_param(params[i]);
    return out + ")";
}

// Returns an empty text when the arguments fit, otherwise the reason they do not. Fallbacks are
// appended only after every given argument has passed, so a rejected list comes back unchanged.
std::string check_args(const Params& params, std::vector<Value>& args) {
    const bool repeats = !params.empty() && params.back().repeats;
    size_t required = 0;
    for (const Param& p : params)
        if (!p.fallback) ++required;
    if (args.size() < required || (!repeats && args.size() > params.size()))
        return std::to_string(args.size()) + " argument" + (args.size() == 1 ? "" : "s") + " given";
    for (size_t i = 0; i < args.size(); ++i) {
        // Arguments beyond the list are judged by the last, repeating parameter. An empty
        // parameter list never reaches this subtraction, because the count check above rejects any
        // argument given to it.
        const Param& p = params[std::min(i, params.size() - 1)];
        if (suits(p, args[i])) continue;
        std::string why = "argument " + std::to_string(i + 1) + " is " + value_to_string(args[i]);
        const double* d = std::get_if<double>(&args[i]);
        if (d && p.type == Param::number && (p.lo > -HUGE_VAL || p.hi < HUGE_VAL))
            why += ", not within " + shortest(p.lo) + ".." + shortest(p.hi);
        return why;
    }
    // For parameters a, b = 2 and c = 3, a call with only 1 becomes 1, 2, 3. A repeating parameter
    // is not filled in, so leaving it out adds nothing.
    for (size_t i = args.size(); i < params.size(); ++i)
        if (params[i].fallback && !params[i].repeats) args.push_back(*params[i].fallback);
    return {};
}

}  // namespace rt
