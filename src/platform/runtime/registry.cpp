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

std::vector<std::string> Registry::script_names() const {
    std::vector<std::string> names;
    for (const auto& [n, s] : scripts_) names.push_back(n);
    return names;
}

static std::string shortest(double v) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    if (v == std::floor(v) && std::fabs(v) < 1e15) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", v);
        return buf;
    }
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

std::string value_to_string(const Value& v) {
    if (const double* d = std::get_if<double>(&v)) return shortest(*d);
    return nlohmann::json(std::get<std::string>(v)).dump();
}

double value_number(const Value& v) {
    if (const double* d = std::get_if<double>(&v)) return *d;
    return 0;
}

std::string value_text(const Value& v) {
    if (const std::string* s = std::get_if<std::string>(&v)) return *s;
    return shortest(std::get<double>(v));
}

nlohmann::json json_number(double v) {
    if (!std::isfinite(v)) return nlohmann::json(nullptr);
    if (v == std::floor(v) && std::fabs(v) < 9e15) return nlohmann::json(static_cast<long long>(v));
    return nlohmann::json(v);
}

}  // namespace rt
