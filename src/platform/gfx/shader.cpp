// Shader loading (version preamble, includes), uniforms kept per shader.

#include "platform/io/files.hpp"
#include "platform/gfx/internal.hpp"

#include <fstream>
#include <sstream>

namespace gfx {

namespace detail {

namespace {

// Loads shader text, expands its includes, compiles the one text as both stages and keeps uniform
// values per shader. The general fixed shader and its four state variants sit beside the named
// shaders in g().shaders. A uniform handle is an index into a table of shader and slot pairs,
// through which the set_uniform functions find the slot to write. Changing the current shader, or
// a uniform of it, first deals with what is already batched. Expanded sources stay in each record,
// so upload_shaders can compile again without reading files.
constexpr int INCLUDE_DEPTH = 4;

// The uniform handles handed out: (shader, slot).
std::vector<std::pair<int, int>>& handles() { return g().uniform_handles; }

bool plain_name(const std::string& n) { return io::safe_name(n, false); }

// On failure out is left as it was.
bool read_text(const std::string& path, std::string& out) {
    auto text = io::read_path_text(path);
    if (text) out = std::move(*text);
    return text.has_value();
}

// Replaces each '#include "x.glsl"' line by that file of the shader folder.
bool resolve_includes(const std::string& src, std::string& out, int depth, std::string& err) {
    std::istringstream in(src);
    std::string line;
    while (std::getline(in, line)) {
        size_t p = line.find_first_not_of(" \t");
        // Leading blanks before the directive are allowed; any other line is copied through.
        if (p == std::string::npos || line.compare(p, 8, "#include") != 0) {
            out += line + "\n";
            continue;
        }
        // A missing opening or closing quote leaves b at npos, which makes the name empty.
        size_t a = line.find('"', p), b = a == std::string::npos ? a : line.find('"', a + 1);
        std::string name = b == std::string::npos ? "" : line.substr(a + 1, b - a - 1);
        std::string text;
        // The shader's own text is depth 0, so includes may nest four deep. The limit also ends a
        // file that includes itself.
        if (!plain_name(name) || depth >= INCLUDE_DEPTH ||
            !read_text(g().shader_dir + "/" + name, text)) {
            err = "cannot include \"" + name + "\"";
            return false;
        }
        if (!resolve_includes(text, out, depth + 1, err)) return false;
    }
    return true;
}

// GLSL wants the version line before everything else, so this goes ahead of the body and shader
// files must not carry their own. The stage define lets one text hold both stages.
std::string preamble(const char* stage) {
    std::string p = is_gles() ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                "precision highp sampler2D;\n"
                              : "#version 330 core\n";
    return p + "#define " + stage + "\n";
}

bool build(ShaderRec& rec, const std::string& source) {
    std::string body, err;
    if (!resolve_includes(source, body, 0, err)) {
        log("shader " + rec.name + ": " + err);
        return false;
    }
    rec.vs = preamble("VERTEX") + body;
    rec.fs = preamble("FRAGMENT") + body;
    return make_program(rec);
}

// Pairs stay in the table after their shader is erased, so an old handle finds no shader and
// yields null. The returned pointer holds only until another slot is added to that shader.
UniformSlot* slot_of(int handle, int* shader = nullptr) {
    if (handle < 0 || handle >= static_cast<int>(handles().size())) return nullptr;
    auto [sh, idx] = handles()[handle];
    auto it = g().shaders.find(sh);
    if (it == g().shaders.end() || idx >= static_cast<int>(it->second.uniforms.size())) return nullptr;
    if (shader) *shader = sh;
    return &it->second.uniforms[idx];
}

// A value for a uniform of the current shader must not reach what is already batched.
UniformSlot* writable(int handle) {
    int sh = -1;
    UniformSlot* u = slot_of(handle, &sh);
    if (u && sh == g().shader) flush();
    return u;
}

void set_floats(int handle, std::initializer_list<double> v) {
    UniformSlot* u = writable(handle);
    if (!u) return;
    u->kind = UniformKind::floats;
    u->count = static_cast<int>(v.size());
    int i = 0;
    for (double x : v) u->v[i++] = static_cast<float>(x);
}

}  // namespace

// Also used to recompile an existing record. It overwrites the program handle without destroying
// the old one, and leaves it 0 on failure.
bool make_program(ShaderRec& s) {
    std::string err;
    s.program = g().dev->program_create(s.vs, s.fs, err);
    if (s.program == 0) {
        log("shader " + s.name + " does not compile: " + err);
        return false;
    }
    // Locations belong to one linked program and must be asked for again; stored values and slot
    // order stay, so handles keep working.
    for (UniformSlot& u : s.uniforms) u.location = g().dev->uniform_location(s.program, u.name);
    // A new program may have what the old one lacked: misses are asked again.
    std::erase_if(s.handle_of, [](const auto& kv) { return kv.second < 0; });
    return true;
}

// Only the general program is required. A variant that fails to build is marked 0, and the lookups
// below then use the general one.
bool load_fixed_shader() {
    Gfx& s = g();
    std::string src;
    s.fixed = ShaderRec{};
    s.fixed.name = "fixed";
    if (!read_text(s.shader_dir + "/fixed.glsl", src)) {
        log("shader file missing: " + s.shader_dir + "/fixed.glsl");
        return false;
    }
    if (!build(s.fixed, src)) return false;
    for (int i = 0; i < 4; ++i) {
        ShaderRec& v = s.fixed_for[i];
        v = ShaderRec{};
        v.name = "fixed" + std::to_string(i);
        // Bit 1 of i is the alpha test and bit 0 the fog, so i = 2 means tested without fog.
        // fixed_program builds its index the same way.
        std::string defines = "#define FIXED_STATE\n#define FIXED_ALPHA_TEST " + std::to_string(i >> 1) +
                              "\n#define FIXED_FOG " + std::to_string(i & 1) + "\n";
        if (!build(v, defines + src)) v.program = 0;
    }
    return true;
}

std::uint32_t fixed_program(const RenderState& rs) {
    Gfx& s = g();
    if (!s.state_programs) return s.fixed.program;
    std::uint32_t p = s.fixed_for[(rs.alpha_test ? 2 : 0) | (rs.fog ? 1 : 0)].program;
    return p ? p : s.fixed.program;
}

// Leaves the alpha bit out of the index even when rs asks for the test, so the caller must know
// that no fragment can fail it.
std::uint32_t fixed_program_untested(const RenderState& rs) {
    Gfx& s = g();
    if (!s.state_programs) return s.fixed.program;
    std::uint32_t p = s.fixed_for[rs.fog ? 1 : 0].program;
    return p ? p : s.fixed.program;
}

void upload_shaders() {
    Gfx& s = g();
    // An empty source means the shader was never prepared, so there is nothing to compile.
    if (!s.fixed.vs.empty()) make_program(s.fixed);
    for (ShaderRec& v : s.fixed_for)
        if (!v.vs.empty() && !make_program(v)) v.program = 0;
    for (auto& [id, sh] : s.shaders) make_program(sh);
}

}  // namespace detail

using namespace detail;

// Affects later reads only; shaders already loaded stay as they are.
void set_shader_dir(const std::string& dir) { g().shader_dir = dir; }
const std::string& shader_dir() { return g().shader_dir; }

void set_state_programs(bool on) {
    // What is batched was queued under the old setting and goes out before it changes.
    flush();
    g().state_programs = on;
}

int shader_find(const std::string& name) {
    for (auto& [id, sh] : g().shaders)
        if (sh.name == name) return id;
    return -1;
}

// The new shader is built first, so a compile error leaves an existing one of the same name
// working. A replacement gets a new id, and uniform handles of the old one stop resolving.
int shader_create(const std::string& name, const std::string& source) {
    if (!g().up) return -1;
    ShaderRec rec;
    rec.name = name;
    if (!build(rec, source)) return -1;
    int old = shader_find(name);
    if (old >= 0) {
        // Must come before the erase, or g().shader would name an entry that is gone.
        if (g().shader == old) shader_reset();
        g().dev->program_destroy(g().shaders[old].program);
        g().shaders.erase(old);
    }
    int id = new_id();
    g().shaders[id] = std::move(rec);
    return id;
}

// A shader already registered under this name is returned without reading its file again.
int shader_load(const std::string& name) {
    int found = shader_find(name);
    if (found >= 0) return found;
    std::string src;
    if (!g().up || !plain_name(name) || !read_text(g().shader_dir + "/" + name + ".glsl", src)) {
        log("shader file missing: " + name + ".glsl");
        return -1;
    }
    return shader_create(name, src);
}

bool shader_set(int shader) {
    if (!g().shaders.count(shader)) return false;
    // Choosing the current shader again leaves the batch alone. state_changed runs before the
    // assignment, while the old shader is still current.
    if (g().shader != shader) {
        state_changed();
        g().shader = shader;
    }
    return true;
}

void shader_reset() {
    if (g().shader == -1) return;
    state_changed();
    g().shader = -1;
}

int shader_current() { return g().shader; }

int shader_uniform(int shader, const std::string& name) {
    auto it = g().shaders.find(shader);
    if (it == g().shaders.end()) return -1;
    ShaderRec& rec = it->second;
    // The map also remembers misses as -1, so a name the program lacks is not asked of the device
    // at each call. make_program forgets those misses.
    if (auto known = rec.handle_of.find(name); known != rec.handle_of.end()) return known->second;
    std::vector<UniformSlot>& slots = rec.uniforms;
    int idx = -1;
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == name) idx = static_cast<int>(i);
    if (idx < 0) {
        int loc = g().dev->uniform_location(rec.program, name);
        if (loc < 0) return rec.handle_of[name] = -1;
        UniformSlot u;
        u.name = name;
        u.location = loc;
        slots.push_back(u);
        idx = static_cast<int>(slots.size()) - 1;
    }
    // A pair already in the table gives back its handle, so one uniform never gets two.
    for (size_t h = 0; h < handles().size(); ++h)
        if (handles()[h] == std::make_pair(shader, idx)) return rec.handle_of[name] = static_cast<int>(h);
    handles().emplace_back(shader, idx);
    return rec.handle_of[name] = static_cast<int>(handles().size()) - 1;
}

// The number of arguments becomes the slot's component count.
void set_uniform(int handle, double x) { set_floats(handle, {x}); }
void set_uniform(int handle, double x, double y) { set_floats(handle, {x, y}); }
void set_uniform(int handle, double x, double y, double z) { set_floats(handle, {x, y, z}); }
void set_uniform(int handle, double x, double y, double z, double w) { set_floats(handle, {x, y, z, w}); }

void set_uniform_matrix(int handle, const Mat4& m) {
    UniformSlot* u = writable(handle);
    if (!u) return;
    u->kind = UniformKind::matrix;
    u->count = 16;
    // Stored column by column: m[3][0], the x translation, lands in v[12].
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) u->v[c * 4 + r] = m[c][r];
}

void set_uniform_sampler(int handle, int texture) {
    UniformSlot* u = writable(handle);
    if (!u) return;
    u->kind = UniformKind::sampler;
    // Only the id is kept; whether such a texture exists is not checked here.
    u->texture = texture;
}

}  // namespace gfx
