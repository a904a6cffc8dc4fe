// The GL backend: desktop GL 3.3 core and GLES 3.0 through the same calls.

#include "platform/gfx/context.hpp"
#include "platform/gfx/device.hpp"
#include "platform/gfx/gfx.hpp"

#include <glad/gl.h>

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <unordered_map>

namespace gfx::detail {

namespace {

// Turns each DrawCall into GL state, uniforms and one glDrawArrays. A draw goes through prepare,
// which sets the fixed state, then the program, then the uniforms and texture unit 0; only then is
// the vertex array bound. Repeated work is skipped through caches: applied_ with have_state_ for
// the fixed state, used_program_ for the program, and a serial per program for the scene uniforms.
// Code that changes GL state behind these caches must reset them, as clear does. open must succeed
// first, because the other calls need a current context.
constexpr int LOC_POSITION = 0, LOC_NORMAL = 1, LOC_TEXCOORD = 2, LOC_COLOUR = 3, LOC_VECTOR = 4;

GLenum gl_factor(BlendFactor f) {
    switch (f) {
        case BlendFactor::zero: return GL_ZERO;
        case BlendFactor::one: return GL_ONE;
        case BlendFactor::src_colour: return GL_SRC_COLOR;
        case BlendFactor::inv_src_colour: return GL_ONE_MINUS_SRC_COLOR;
        case BlendFactor::src_alpha: return GL_SRC_ALPHA;
        case BlendFactor::inv_src_alpha: return GL_ONE_MINUS_SRC_ALPHA;
        case BlendFactor::dest_alpha: return GL_DST_ALPHA;
        case BlendFactor::inv_dest_alpha: return GL_ONE_MINUS_DST_ALPHA;
        case BlendFactor::dest_colour: return GL_DST_COLOR;
        case BlendFactor::inv_dest_colour: return GL_ONE_MINUS_DST_COLOR;
        case BlendFactor::src_alpha_saturate: return GL_SRC_ALPHA_SATURATE;
    }
    // Reached only by a value outside the enum, such as a cast integer.
    return GL_ONE;
}

GLenum gl_primitive(Primitive p) {
    switch (p) {
        case Primitive::line_list: return GL_LINES;
        case Primitive::line_strip: return GL_LINE_STRIP;
        case Primitive::triangle_list: return GL_TRIANGLES;
        case Primitive::triangle_strip: return GL_TRIANGLE_STRIP;
        case Primitive::triangle_fan: return GL_TRIANGLE_FAN;
    }
    return GL_TRIANGLES;
}

// Locations of the scene uniforms of common.glsl in one program.
struct SceneLocations {
    // A name that is not an active uniform of the program gives -1. GL silently ignores glUniform
    // calls at -1, so send_scene_uniforms needs no test per field.
    GLint world, view, proj, normal_matrix, lighting, ambient, light_vec, light_colour, light_kind;
    GLint fog, fog_colour, fog_range, alpha_test, alpha_ref, texture, textured, texture_flip;
    // The start value means nothing has been sent, so a program's first draw sends the full state.
    // This holds as long as the layer does not number a state ~0.
    std::uint64_t serial = ~0ull;  // the state last sent to this program
};

// A vertex buffer and the vertex array that records its layout. In buffers_ the vbo name is both
// the key and the handle given to the layer, and the vao is looked up from it.
struct BufferObjects {
    GLuint vbo = 0, vao = 0;
};

// Where each attribute kind goes and how GL reads it.
struct AttrLayout {
    GLuint location;
    GLint components;
    GLenum type;
    GLboolean normalised;
};
// Colours are four bytes, normalised: a byte of 255 reaches the shader as 1.0 and 51 as 0.2. For
// position2 GL fills in z = 0 and w = 1.
AttrLayout layout_of(Attr a) {
    switch (a) {
        case Attr::position2: return {LOC_POSITION, 2, GL_FLOAT, GL_FALSE};
        case Attr::position3: return {LOC_POSITION, 3, GL_FLOAT, GL_FALSE};
        case Attr::normal: return {LOC_NORMAL, 3, GL_FLOAT, GL_FALSE};
        case Attr::texcoord: return {LOC_TEXCOORD, 2, GL_FLOAT, GL_FALSE};
        case Attr::colour: return {LOC_COLOUR, 4, GL_UNSIGNED_BYTE, GL_TRUE};
        case Attr::vector3: return {LOC_VECTOR, 3, GL_FLOAT, GL_FALSE};
    }
    return {LOC_POSITION, 3, GL_FLOAT, GL_FALSE};
}

// Records the format in the bound vertex array, along with the buffer bound to GL_ARRAY_BUFFER at
// that moment, so both must be bound before the call. offsets needs an entry for each entry of
// attrs.
void set_attributes(const VertexFormat& f) {
    for (size_t i = 0; i < f.attrs.size(); ++i) {
        const AttrLayout l = layout_of(f.attrs[i]);
        // GL takes the last argument as a pointer but reads it as a byte offset into the bound
        // buffer.
        const void* off = reinterpret_cast<const void*>(static_cast<std::uintptr_t>(f.offsets[i]));
        glVertexAttribPointer(l.location, l.components, l.type, l.normalised, f.stride, off);
        glEnableVertexAttribArray(l.location);
    }
}

// Whether a shader or program reached `status`; if not, its info log goes to log after
// `stage`. The getters are the shader's or the program's pair.
template <class GetIv, class GetLog>
bool gl_status_ok(GLuint object, GLenum status, GetIv get_iv, GetLog get_log, const char* stage, std::string& log) {
    GLint ok = 0;
    get_iv(object, status, &ok);
    if (ok) return true;
    // Zero-filled, so the text is a valid empty string when GL writes nothing; a log that is too
    // long is cut to fit.
    char buf[4096] = {};
    get_log(object, sizeof buf - 1, nullptr, buf);
    log += stage + std::string(buf);
    return false;
}

// On failure the shader is already deleted and 0 comes back, so the caller owns a shader only when
// the result is nonzero.
GLuint compile(GLenum kind, const std::string& src, std::string& log) {
    GLuint s = glCreateShader(kind);
    const char* p = src.c_str();
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    if (!gl_status_ok(s, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog,
                      kind == GL_VERTEX_SHADER ? "vertex: " : "fragment: ", log)) {
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// The part of the state that is GL state rather than uniforms.
bool same_fixed_state(const RenderState& a, const RenderState& b) {
    // These are the fields that apply_fixed_state turns into GL calls. A field used there but not
    // compared here would keep its old value on the GPU when it is the only one to change. Fog,
    // lights, alpha test and matrices are left out because the serial tracks them.
    return a.blend == b.blend && a.src == b.src && a.dst == b.dst &&
           std::equal(a.mask, a.mask + 4, b.mask) && a.depth_test == b.depth_test &&
           a.depth_write == b.depth_write && a.cull == b.cull && a.linear == b.linear;
}

class GlDevice final : public Device {
public:
    bool open(const InitOptions& opt, std::string& err) {
        // make_own_objects issues GL calls, so the context has to be open before it runs.
        if (!ctx_.open(opt, err)) return false;
        make_own_objects();
        return true;
    }
    ~GlDevice() override { ctx_.close(); }

    std::uint32_t texture_create(int w, int h, const std::uint8_t* rgba) override {
        GLuint t = 0;
        glGenTextures(1, &t);
        glBindTexture(GL_TEXTURE_2D, t);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        // GL's default minifying filter expects mipmaps, and only level 0 exists here. A sampler
        // object bound to the unit overrides these four settings, so while drawing it is samplers_
        // that decides the filter.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        return t;
    }
    void texture_update(std::uint32_t tex, int x, int y, int w, int h,
                        const std::uint8_t* rgba) override {
        // This replaces whatever texture the active unit held. Draws are not disturbed, because
        // prepare leaves unit 0 active and binds that unit's texture again for every draw.
        glBindTexture(GL_TEXTURE_2D, tex);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    }
    void texture_destroy(std::uint32_t tex) override {
        GLuint t = tex;
        glDeleteTextures(1, &t);
    }

    std::uint32_t target_create(std::uint32_t tex, int w, int h) override {
        GLuint fbo = 0, rbo = 0;
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
        glGenRenderbuffers(1, &rbo);
        glBindRenderbuffer(GL_RENDERBUFFER, rbo);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rbo);
        bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        // Return to the target in use, so that creating one in the middle of a frame does not
        // redirect the draws that follow.
        glBindFramebuffer(GL_FRAMEBUFFER, bound_fbo_);
        if (!ok) {
            glDeleteRenderbuffers(1, &rbo);
            glDeleteFramebuffers(1, &fbo);
            return 0;
        }
        // The layer only gets the framebuffer's name, so the depth buffer is kept here for
        // target_destroy to delete.
        depth_of_[fbo] = rbo;
        return fbo;
    }
    void target_destroy(std::uint32_t fbo) override {
        GLuint f = fbo;
        auto it = depth_of_.find(f);
        if (it != depth_of_.end()) {
            glDeleteRenderbuffers(1, &it->second);
            depth_of_.erase(it);
        }
        // Go back to the screen first. GL would do so by itself when the bound framebuffer is
        // deleted, but bound_fbo_ and the viewport would still describe the old target.
        if (bound_fbo_ == f) target_bind(0, ctx_.drawable().w, ctx_.drawable().h);
        glDeleteFramebuffers(1, &f);
    }
    void target_bind(std::uint32_t fbo, int w, int h) override {
        bound_fbo_ = fbo;
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        // The viewport is context state and does not follow the framebuffer, so it has to be set
        // at each bind.
        glViewport(0, 0, w, h);
    }
    void clear(Vec4 c, bool colour_too) override {
        // glClear obeys the write masks: if an earlier draw had turned off depth writes or a
        // colour channel, that part would keep its old contents.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        glClearColor(c.r, c.g, c.b, c.a);
        // GLES has only the float form of this call, while desktop GL 3.3 core has only the double
        // form.
        if (ctx_.gles()) glClearDepthf(1.0f);
        else glClearDepth(1.0);
        glClear(GL_DEPTH_BUFFER_BIT | (colour_too ? GL_COLOR_BUFFER_BIT : 0));
        have_state_ = false;  // the masks above are put back by the next draw
    }
    bool read_pixels(int w, int h, std::uint8_t* out) override {
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // out must hold w * h * 4 bytes, so 64 by 32 pixels need 8192.
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out);
        return glGetError() == GL_NO_ERROR;
    }

    std::uint32_t buffer_create(const VertexFormat& f, const std::uint8_t* data,
                                std::size_t size) override {
        BufferObjects b;
        glGenVertexArrays(1, &b.vao);
        // The array is bound before set_attributes, which writes into it; with the layout stored
        // there, draw only has to bind the array.
        glBindVertexArray(b.vao);
        glGenBuffers(1, &b.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(size), data, GL_STATIC_DRAW);
        set_attributes(f);
        // Unbind, so that later attribute calls cannot alter this array.
        glBindVertexArray(0);
        buffers_[b.vbo] = b;
        return b.vbo;
    }
    void buffer_update(std::uint32_t buf, const std::uint8_t* data, std::size_t size) override {
        glBindBuffer(GL_ARRAY_BUFFER, buf);
        // The whole store is replaced, so the size may differ from before. The buffer keeps its
        // name, so the vertex array from buffer_create still refers to it; the new data must
        // therefore have the same vertex format.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(size), data, GL_STATIC_DRAW);
    }
    void buffer_destroy(std::uint32_t buf) override {
        auto it = buffers_.find(buf);
        if (it == buffers_.end()) return;
        glDeleteVertexArrays(1, &it->second.vao);
        glDeleteBuffers(1, &it->second.vbo);
        buffers_.erase(it);
    }

    std::uint32_t program_create(const std::string& vs, const std::string& fs,
                                 std::string& log) override {
        // Both stages are compiled even if the first fails, so one attempt collects the errors of
        // both in log.
        GLuint v = compile(GL_VERTEX_SHADER, vs, log);
        GLuint f = compile(GL_FRAGMENT_SHADER, fs, log);
        if (!v || !f) {
            if (v) glDeleteShader(v);
            if (f) glDeleteShader(f);
            return 0;
        }
        GLuint p = glCreateProgram();
        glAttachShader(p, v);
        glAttachShader(p, f);
        glLinkProgram(p);
        // While attached, the shaders are only marked for deletion; GL frees them together with
        // the program.
        glDeleteShader(v);
        glDeleteShader(f);
        if (!gl_status_ok(p, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, "link: ", log)) {
            glDeleteProgram(p);
            return 0;
        }
        programs_[p] = scene_locations(p);
        return p;
    }
    void program_destroy(std::uint32_t prog) override {
        programs_.erase(prog);
        // GL may reuse the name for a later program. If it were still remembered here, prepare
        // would take that new program for the current one and skip glUseProgram.
        if (used_program_ == prog) used_program_ = 0;
        glDeleteProgram(prog);
    }
    int uniform_location(std::uint32_t prog, const std::string& name) override {
        return glGetUniformLocation(prog, name.c_str());
    }

    void draw(const DrawCall& call) override {
        auto it = buffers_.find(call.buffer);
        // Tested before prepare, so an unknown buffer or an empty draw leaves the GL state and the
        // caches untouched.
        if (it == buffers_.end() || call.count <= 0) return;
        prepare(call);
        glBindVertexArray(it->second.vao);
        glDrawArrays(gl_primitive(call.prim), 0, call.count);
    }
    void draw_stream(const DrawCall& call, const void* data, std::size_t size) override {
        if (call.count <= 0) return;
        // data must use the layout set in make_own_objects, and size must cover call.count
        // vertices of 24 bytes.
        prepare(call);
        glBindVertexArray(stream_.vao);
        // The GL_ARRAY_BUFFER binding is not part of the vertex array, so the upload needs this
        // bind of its own.
        glBindBuffer(GL_ARRAY_BUFFER, stream_.vbo);
        // Orphan the old storage so the driver need not wait for the previous batch.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(size), nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(size), data);
        glDrawArrays(gl_primitive(call.prim), 0, call.count);
    }

    void invalidate_state() override {
        // No GL call is made here. The three caches are only marked stale, and the next draw with
        // each program pays for sending everything again.
        have_state_ = false;
        used_program_ = 0;
        for (auto& [p, loc] : programs_) loc.serial = ~0ull;
    }

    bool restart(bool new_context, std::string& err) override {
        if (new_context) {
            // Names from the old context mean nothing in the new one, so the device's own objects
            // are not deleted on this path; make_own_objects overwrites their names.
            if (!ctx_.recreate(err)) return false;
        } else {
            destroy_own_objects();
        }
        // Only the records go, no GL object is deleted. Handles from before the restart are
        // unknown afterwards: draw and buffer_destroy ignore such a buffer.
        buffers_.clear();
        programs_.clear();
        depth_of_.clear();
        bound_fbo_ = 0;
        make_own_objects();
        // Needed even when the context stays: the samplers are new objects, and with have_state_
        // still true an unchanged state would skip binding them.
        invalidate_state();
        return true;
    }

    void present() override { ctx_.swap(); }
    void finish() override { glFinish(); }
    Size drawable() override { return ctx_.drawable(); }
    void* window() override { return ctx_.window(); }
    bool gles() const override { return ctx_.gles(); }
    std::string name() const override {
        auto str = [](GLenum e) {
            // glGetString returns null on an error, which a std::string cannot be built from.
            const GLubyte* s = glGetString(e);
            return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
        };
        return str(GL_VENDOR) + " / " + str(GL_RENDERER) + " / " + str(GL_VERSION);
    }

private:
    void make_own_objects() {
        glGenVertexArrays(1, &stream_.vao);
        glBindVertexArray(stream_.vao);
        glGenBuffers(1, &stream_.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, stream_.vbo);
        VertexFormat f;
        f.attrs = {Attr::position3, Attr::texcoord, Attr::colour};
        // Three position floats take bytes 0 to 11, two texture coordinates 12 to 19 and four
        // colour bytes 20 to 23, which makes the stride 24. The vertices given to draw_stream must
        // match this exactly.
        f.offsets = {0, 12, 20};
        f.stride = 24;
        set_attributes(f);
        glBindVertexArray(0);
        glGenSamplers(2, samplers_);
        for (int i = 0; i < 2; ++i) {
            // Index 0 is nearest and index 1 is linear; apply_fixed_state and send_user_uniforms
            // pick by that order. Switching filters this way leaves the textures themselves alone.
            GLint filter = i ? GL_LINEAR : GL_NEAREST;
            glSamplerParameteri(samplers_[i], GL_TEXTURE_MIN_FILTER, filter);
            glSamplerParameteri(samplers_[i], GL_TEXTURE_MAG_FILTER, filter);
            glSamplerParameteri(samplers_[i], GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glSamplerParameteri(samplers_[i], GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        }
        // What a shader reads from an attribute that the format lacks.
        glVertexAttrib4f(LOC_NORMAL, 0, 0, 1, 0);
        // These values belong to the context and not to a vertex array, so a new context needs
        // them again. A format without colours reads as opaque white.
        glVertexAttrib4f(LOC_TEXCOORD, 0, 0, 0, 1);
        glVertexAttrib4f(LOC_COLOUR, 1, 1, 1, 1);
        glVertexAttrib4f(LOC_VECTOR, 0, 0, 0, 1);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
    }
    void destroy_own_objects() {
        glDeleteVertexArrays(1, &stream_.vao);
        glDeleteBuffers(1, &stream_.vbo);
        glDeleteSamplers(2, samplers_);
        stream_ = {};
    }

    SceneLocations scene_locations(GLuint p) {
        auto at = [p](const char* n) { return glGetUniformLocation(p, n); };
        SceneLocations l{at("u_world"), at("u_view"), at("u_projection"), at("u_normal_matrix"),
                         at("u_lighting"), at("u_ambient"), at("u_light_vec"),
                         at("u_light_colour"), at("u_light_kind"), at("u_fog"),
                         at("u_fog_colour"), at("u_fog_range"), at("u_alpha_test"),
                         at("u_alpha_ref"), at("u_texture"), at("u_textured"),
                         at("u_texture_flip")};
        glUseProgram(p);
        // glUniform acts on the current program, hence the glUseProgram above. The value stays in
        // the program, so once is enough: prepare puts the call's texture on unit 0.
        if (l.texture >= 0) glUniform1i(l.texture, 0);
        // Put back the program that the cache believes is current; otherwise the next draw could
        // skip glUseProgram and run with the wrong one.
        glUseProgram(used_program_);
        return l;
    }

    void apply_fixed_state(const RenderState& s) {
        if (have_state_ && same_fixed_state(s, applied_)) return;
        if (s.blend) glEnable(GL_BLEND);
        else glDisable(GL_BLEND);
        glBlendFunc(gl_factor(s.src), gl_factor(s.dst));
        glColorMask(s.mask[0], s.mask[1], s.mask[2], s.mask[3]);
        // GL writes depth only while its test is on: a write without a test is a test that
        // always passes.
        if (s.depth_test || s.depth_write) glEnable(GL_DEPTH_TEST);
        else glDisable(GL_DEPTH_TEST);
        glDepthFunc(s.depth_test ? GL_LEQUAL : GL_ALWAYS);
        glDepthMask(s.depth_write ? GL_TRUE : GL_FALSE);
        if (s.cull == Cull::none) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glFrontFace(GL_CW);
            // Clockwise faces count as front, so culling counter-clockwise faces means culling the
            // back ones.
            glCullFace(s.cull == Cull::counter_clockwise ? GL_BACK : GL_FRONT);
        }
        glBindSampler(0, samplers_[s.linear ? 1 : 0]);
        // A copy, because the caller's state may change before the next comparison. Only the
        // fields in same_fixed_state can be relied on here: when those match, the function returns
        // early and the others stay as they were.
        applied_ = s;
        have_state_ = true;
    }

    void send_scene_uniforms(const DrawCall& call, SceneLocations& l) {
        const RenderState& s = *call.state;
        // The values down to texture_flip can differ between two draws with the same serial, so
        // they are sent every time.
        glUniformMatrix4fv(l.world, 1, GL_FALSE, glm::value_ptr(call.world));
        // The inverse transpose keeps normals perpendicular to their surface under uneven scaling:
        // a world scale of (2, 1, 1) multiplies a normal's x by 0.5, not 2.
        glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(call.world)));
        glUniformMatrix3fv(l.normal_matrix, 1, GL_FALSE, glm::value_ptr(nm));
        glUniform1i(l.lighting, call.lit ? 1 : 0);
        glUniform1i(l.textured, call.textured ? 1 : 0);
        glUniform1i(l.texture_flip, call.tex_flip ? 1 : 0);
        // The serial is kept per program because uniforms are stored per program. If A and B both
        // draw with state 7, B still gets its own full set, and a second draw with A stops here.
        if (l.serial == call.serial) return;
        l.serial = call.serial;
        glUniformMatrix4fv(l.view, 1, GL_FALSE, glm::value_ptr(s.view));
        glUniformMatrix4fv(l.proj, 1, GL_FALSE, glm::value_ptr(s.proj));
        glUniform3fv(l.ambient, 1, glm::value_ptr(s.ambient));
        // GL wants each uniform array contiguous, while the lights are stored as structs, so the
        // fields are gathered first.
        Vec4 vecs[LIGHT_SLOTS];
        Vec3 cols[LIGHT_SLOTS];
        GLint kinds[LIGHT_SLOTS];
        for (int i = 0; i < LIGHT_SLOTS; ++i) {
            vecs[i] = s.lights[i].vec;
            cols[i] = s.lights[i].colour;
            // A light that is off is sent as kind 0, so the shader needs no separate on flag.
            kinds[i] = s.lights[i].on ? s.lights[i].kind : 0;
        }
        glUniform4fv(l.light_vec, LIGHT_SLOTS, glm::value_ptr(vecs[0]));
        glUniform3fv(l.light_colour, LIGHT_SLOTS, glm::value_ptr(cols[0]));
        glUniform1iv(l.light_kind, LIGHT_SLOTS, kinds);
        glUniform1i(l.fog, s.fog ? 1 : 0);
        glUniform3fv(l.fog_colour, 1, glm::value_ptr(s.fog_colour));
        glUniform2f(l.fog_range, s.fog_start, s.fog_end);
        glUniform1i(l.alpha_test, s.alpha_test ? 1 : 0);
        glUniform1f(l.alpha_ref, s.alpha_ref);
    }

    void send_user_uniforms(std::vector<UniformSlot>& slots) {
        // Unit 0 belongs to the call's own texture, so user samplers take units 1 to 7 in list
        // order.
        int unit = 1;
        for (UniformSlot& u : slots) {
            // Slots that the program does not use are passed over and take up no texture unit.
            if (u.location < 0) continue;
            switch (u.kind) {
                case UniformKind::floats:
                    if (u.count == 1) glUniform1f(u.location, u.v[0]);
                    else if (u.count == 2) glUniform2f(u.location, u.v[0], u.v[1]);
                    else if (u.count == 3) glUniform3f(u.location, u.v[0], u.v[1], u.v[2]);
                    else glUniform4f(u.location, u.v[0], u.v[1], u.v[2], u.v[3]);
                    break;
                case UniformKind::matrix: glUniformMatrix4fv(u.location, 1, GL_FALSE, u.v); break;
                case UniformKind::sampler:
                    if (unit >= 8) break;
                    glActiveTexture(GL_TEXTURE0 + unit);
                    glBindTexture(GL_TEXTURE_2D, u.dev_texture);
                    // User samplers share the filter chosen for unit 0. It is read from applied_,
                    // so apply_fixed_state must have run for this draw.
                    glBindSampler(unit, samplers_[applied_.linear ? 1 : 0]);
                    glUniform1i(u.location, unit);
                    ++unit;
                    // texture_create and texture_update bind to the active unit, so unit 0 is made
                    // active again.
                    glActiveTexture(GL_TEXTURE0);
                    break;
                case UniformKind::none: break;
            }
        }
    }

    void prepare(const DrawCall& call) {
        // The order matters: send_user_uniforms reads applied_, and both uniform senders write to
        // the program that is current.
        apply_fixed_state(*call.state);
        if (used_program_ != call.program) {
            glUseProgram(call.program);
            used_program_ = call.program;
        }
        auto it = programs_.find(call.program);
        // The entry is passed by reference so that the serial sent is remembered for the next
        // draw.
        if (it != programs_.end()) send_scene_uniforms(call, it->second);
        if (call.uniforms) send_user_uniforms(*call.uniforms);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, call.textured ? call.texture : 0);
    }

    GlContext ctx_;
    BufferObjects stream_;
    GLuint samplers_[2] = {0, 0};
    std::unordered_map<GLuint, BufferObjects> buffers_;
    std::unordered_map<GLuint, SceneLocations> programs_;
    std::unordered_map<GLuint, GLuint> depth_of_;
    // The framebuffer last bound through target_bind, 0 for the screen.
    GLuint bound_fbo_ = 0;
    GLuint used_program_ = 0;
    RenderState applied_;
    // While false, applied_ says nothing about the GPU and the next draw sets the whole fixed
    // state.
    bool have_state_ = false;
};

}  // namespace

std::unique_ptr<Device> make_gl_device(const InitOptions& opt, std::string& err) {
    auto d = std::make_unique<GlDevice>();
    // On failure d is destroyed on the way out, so ctx_.close() also runs after an open that did
    // not succeed.
    if (!d->open(opt, err)) return nullptr;
    return d;
}

}  // namespace gfx::detail
