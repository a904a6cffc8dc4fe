#pragma once
// The drawing layer's own state, shared by its source files. Not for use outside gfx.

#include "platform/gfx/device.hpp"
#include "platform/gfx/draw2d.hpp"
#include "platform/gfx/gfx.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace gfx::detail {

struct TextureRec {
    std::uint32_t dev = 0;
    int w = 0, h = 0;
    bool flip = false;       // rows stored bottom first (a surface): v is turned when sampled
    bool surface = false;    // owned by a surface; lost with the context
    Bytes png;               // the file bytes a page was decoded from, or
    Bytes rgba;              // the pixels themselves (top row first)
    // The alpha of each texel, kept once texture_least_alpha has asked for it (dropped when
    // the pixels change).
    Bytes alpha;
};

struct SurfaceRec {
    int texture = -1;
    std::uint32_t fbo = 0;
    int w = 0, h = 0;
    bool freed = false;      // freed while pushed: goes when popped
};

struct BufferRec {
    int format = 0;
    Bytes bytes;
    std::uint32_t dev = 0;
    int count = 0;
    // The least alpha its fragments can have with texture `alpha_texture` (vertex alpha times
    // the least texel alpha where its coordinates reach), 0..255; -1 until asked for.
    int alpha_texture = -1;
    int least_alpha = -1;
    // 1: a closed surface whose triangles turn outwards (positive volume), -1: a closed one
    // turned inwards, 0: not closed; 2 until asked for. With its bounding box.
    int closed = 2;
    float box[2][3] = {{0, 0, 0}, {0, 0, 0}};
};

struct ShaderRec {
    std::string name;
    std::string vs, fs;
    std::uint32_t program = 0;
    std::vector<UniformSlot> uniforms;
    // Every name asked for, with its handle, or -1 for a name the program does not have, so
    // that a name is put to the driver once.
    std::unordered_map<std::string, int> handle_of;
};

struct TargetFrame {
    int surface = -1;
    Mat4 view{1.0f}, proj{1.0f}, world{1.0f};
};

// One vertex of the 2D stream: FORMAT_TEXTURE_ONLY, already in world space.
struct BatchVertex {
    float x, y, z, u, v;
    std::uint8_t c[4];
};
static_assert(sizeof(BatchVertex) == 24);

struct Frame {
    int page = 0;
    int x = 0, y = 0, w = 0, h = 0;
};

// The convex outline round every texel of a frame at or above an alpha, in the frame's
// pixels (x, y pairs; made: worked out; empty: no such texel).
struct Outline {
    bool made = false;
    std::vector<float> xy;
};

struct SpriteRec {
    int number = 0;
    std::string name;
    int width = 0, height = 0, xorigin = 0, yorigin = 0;
    std::vector<Frame> frames;
    // Per frame: its alpha with a ring of the page's texels round it ((w + 2) x (h + 2)),
    // and the outlines by least alpha (1..255), made when first drawn fitted.
    std::vector<Bytes> frame_alpha;
    std::vector<std::vector<Outline>> outlines;
};

struct FontRec;  // fonts.cpp

struct Primitives {
    bool open = false;
    Primitive kind = Primitive::triangle_list;
    int texture = -1;
    bool flip = false;                 // the texture's rows run bottom first (a surface)
    std::vector<BatchVertex> verts;
    std::vector<BatchVertex> listed;   // the vertices as a list, kept to reuse its memory
};

struct Gfx {
    bool up = false;
    Backend backend = Backend::null;
    std::unique_ptr<Device> dev;
    std::string error;
    std::string renderer;
    Size null_size{550, 980};
    int background = 0;

    RenderState rs;
    std::uint64_t serial = 1;  // bumped on every change of rs
    Mat4 world{1.0f};
    std::vector<Mat4> world_stack;
    int colour = WHITE;
    double alpha = 1;
    int shader = -1;
    int circle_precision = 32;

    std::vector<TargetFrame> targets;
    int target = -1;         // current surface; -1: the screen
    int base_target = -1;    // the target while nothing is pushed (the application surface)
    int app_surface = -1;
    Size app_size_req;
    bool app_auto = true;
    Size gui_size;

    int next_id = 1;
    std::unordered_map<int, TextureRec> textures;
    std::unordered_map<int, SurfaceRec> surfaces;
    std::unordered_map<int, BufferRec> buffers;
    std::vector<VertexFormat> formats;
    std::map<int, ShaderRec> shaders;
    ShaderRec fixed;         // the fixed-function look
    // The same built for each state of the alpha test (bit 1) and the fog (bit 0), without
    // the steps that are off: a software rasteriser pays per fragment for every test.
    ShaderRec fixed_for[4];
    bool state_programs = true;
    std::string shader_dir;
    std::vector<std::pair<int, int>> uniform_handles;  // (shader, slot) by handle

    std::map<int, SpriteRec> sprites;
    std::unordered_map<std::string, int> sprite_names;
    std::vector<int> pages;  // texture handles by page number

    std::map<int, std::shared_ptr<FontRec>> fonts;
    int font = -1;
    HAlign halign = HAlign::left;
    VAlign valign = VAlign::top;

    std::vector<BatchVertex> batch;
    int batch_texture = -1;
    bool batch_lines = false;
    Primitives prim;

    FrameStats stats;
    std::function<void(const char*)> pass_observer;
    Bytes read_raw;          // read-back rows as the device gives them, kept for reuse
    std::function<void(const std::string&)> log;
};

Gfx& g();
void log(const std::string& text);
int new_id();

// --- helpers shared between the source files ---
Size current_target_size();
void apply_target();                 // binds the current target on the device
// The pixels of framebuffer fbo (0: the screen), rows top first; empty when unreadable.
// Flushes first and binds the current target again after.
Bytes read_target_pixels(std::uint32_t fbo, int w, int h);
// The same into out, reusing its memory and the layer's own read-back buffer.
bool read_target_pixels(std::uint32_t fbo, int w, int h, Bytes& out);
int texture_add(TextureRec rec);     // uploads and registers; -1 when the device refuses
const TextureRec* texture_rec(int id);
// Writes a rectangle of pixels into a texture and into the copy kept in memory.
void texture_write(int id, int x, int y, int w, int h, const Bytes& rgba);
// The texture's pixels, top row first (decoded again for a page kept as PNG bytes).
bool texture_pixels(int id, int& w, int& h, Bytes& rgba);
std::u32string utf8_decode(std::string_view text);
void install_builtin_formats();
void fill_scene_call(DrawCall& call);  // state, program, user uniforms of the current shader
bool make_program(ShaderRec& s);       // compiles s.vs/s.fs and looks the uniforms up again
bool load_fixed_shader();
// The fixed-function program for this state (the general one when its own did not build).
std::uint32_t fixed_program(const RenderState& rs);
// The same without the alpha test, for a draw whose fragments it can never reject.
std::uint32_t fixed_program_untested(const RenderState& rs);
// The alpha of every texel of texture id, kept once asked for; null for a surface or an
// unreadable texture.
const Bytes* texture_alpha(int id);
// A least alpha (0..255) of what linear filtering reads from texture id for coordinates in
// u0..u1, v0..v1 (a surface's or an unreadable texture's: 0).
int texture_least_alpha(int id, float u0, float v0, float u1, float v1);
void upload_textures();                // after a restart: every texture but surfaces'
void upload_buffers();
void upload_shaders();
void lose_surfaces();
bool make_surface(int id, int w, int h);  // (re)creates surface id
void release_surface(int id);             // frees it now, on the GPU too
void destroy_device_objects();         // before a restart without a new context
void state_changed();                  // flushes the batch before a state changes
std::uint8_t to_byte(double unit);
void colour_bytes(int colour, double alpha, std::uint8_t out[4]);

// Adds triangles to the 2D stream (lines: a line list), flushing first when the texture
// or the kind differs.
void batch_add(int texture, bool lines, const BatchVertex* v, int n);
// A textured quad with corners top-left, top-right, bottom-right, bottom-left, as two
// triangles clockwise on the screen of the 2D view.
void emit_quad(int texture, const double x[4], const double y[4], const UvRect& uv,
               const int colours[4], double alpha);
// Transforms (x, y, 0) by the world matrix into a stream vertex.
BatchVertex make_vertex(double x, double y, double u, double v, const std::uint8_t c[4]);

}  // namespace gfx::detail
