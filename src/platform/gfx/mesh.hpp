#pragma once
// Vertex formats and vertex buffers.
//
// A format is an ordered list of attributes packed without gaps, little-endian, floats
// 32-bit, colours four unsigned bytes red, green, blue, alpha. Every shader sees them in
// the same slots (shaders/common.glsl): position 0, normal 1, texture coordinate 2,
// colour 3, the extra vector 4. A format without colour draws white; one without normals
// is never lit.
//
// Buffers are made from bytes (whole vertices only) or with a VertexBuilder, and are static:
// drawing never changes them. The bytes stay in memory so the buffer survives a context loss.

#include "platform/gfx/state.hpp"
#include "platform/gfx/types.hpp"

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace gfx {

enum class Attr { position2, position3, normal, texcoord, colour, vector3 };

struct VertexFormat {
    std::vector<Attr> attrs;
    std::vector<int> offsets;
    int stride = 0;
    bool has(Attr a) const;
    int offset_of(Attr a) const;  // -1 when absent
};

// The built-in formats, always present under these numbers.
constexpr int FORMAT_COMMON = 0;              // 36: position3, normal, texcoord, colour
constexpr int FORMAT_NORMAL = 1;              // 44: position3, normal, texcoord, vector3
constexpr int FORMAT_TEXTURE_ONLY = 2;        // 24: position3, texcoord, colour
constexpr int FORMAT_TEXTURE_COLOUR_2D = 3;   // 20: position2, texcoord, colour
constexpr int FORMAT_COLOUR = 4;              // 16: position3, colour
constexpr int FORMAT_TERRAIN = 5;             // 24: position3, normal

// A new format; -1 when the list is empty, lacks a position or repeats an attribute.
int format_create(std::initializer_list<Attr> attrs);
const VertexFormat* format(int id);

// -1 when the format is unknown or size is not a whole number of vertices (or 0).
int vertex_buffer_create(int format, const std::uint8_t* bytes, std::size_t size);
int vertex_buffer_create(int format, const Bytes& bytes);
// Replaces the contents (for meshes rebuilt every frame); false when the id or size is bad.
bool vertex_buffer_update(int id, const Bytes& bytes);
void vertex_buffer_free(int id);
bool vertex_buffer_exists(int id);
int vertex_buffer_count(int id);  // vertices; 0 when missing

// Draws the buffer under the current world matrix and state, with texture (-1: vertex
// colours only). Triangle lists unless told otherwise.
void draw_vertex_buffer(int id, int texture = -1, Primitive kind = Primitive::triangle_list);

// The culling that leaves out the faces of buffer id turned away from the eye under the
// current world, view and projection, where leaving them out changes nothing: the buffer's
// triangles are one closed surface (each edge shared by two triangles that run it opposite
// ways) and it lies wholly between the near and the far plane, so only its outer side can
// show. Cull::none otherwise.
Cull hidden_faces_cull(int id);

// Rewrites every vertex's texture coordinate (u, v) as left + (right - left) * u,
// top + (bottom - top) * v, so a model drawn with a texture page samples only its frame.
// False (bytes unchanged) when the format has no texture coordinate or the size is not a
// whole number of vertices.
bool bake_uvs(Bytes& bytes, int format, const UvRect& rect);

// Writes vertices attribute by attribute in the format's order; a call out of order marks
// the builder failed (ok() false) and the vertex is dropped.
class VertexBuilder {
public:
    explicit VertexBuilder(int format);
    VertexBuilder& position(double x, double y, double z = 0);
    VertexBuilder& normal(double x, double y, double z);
    VertexBuilder& texcoord(double u, double v);
    VertexBuilder& colour(int colour, double alpha);
    VertexBuilder& vector3(double x, double y, double z);
    bool ok() const { return ok_; }
    int count() const;                // complete vertices so far
    const Bytes& bytes() const { return bytes_; }
    // A static buffer of the complete vertices; -1 when failed or empty.
    int freeze() const;

private:
    void put(Attr kind, const float* v, int n);
    Bytes complete_bytes() const;
    int format_;
    int next_ = 0;        // index of the attribute expected next
    bool ok_ = true;
    Bytes bytes_;
};

}  // namespace gfx
