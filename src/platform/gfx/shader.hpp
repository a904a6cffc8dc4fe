#pragma once
// Shaders. One file per shader, "<name>.glsl" in the shader folder, holding both stages:
// the loader puts "#version 330 core" or "#version 300 es" (with highp precision) in
// front, then "#define VERTEX" or "#define FRAGMENT", and replaces each line
// '#include "file.glsl"' by that file of the same folder. Every shader includes
// common.glsl, which declares the attribute slots, the scene uniforms (matrices, lights,
// fog, alpha test, texture) and the fixed-function helpers.
//
// With no shader set, drawing uses the fixed-function look ("fixed.glsl").
//
// Uniform values are kept per shader and sent when it draws, so they can be set while
// another shader is current and they survive a context loss.

#include "platform/gfx/types.hpp"

#include <string>

namespace gfx {

void set_shader_dir(const std::string& dir);
const std::string& shader_dir();

// Loads or returns the already loaded shader of that name; -1 when the file is missing or
// does not compile (the log goes to the log sink).
int shader_load(const std::string& name);
// The same from source text (includes still come from the shader folder).
int shader_create(const std::string& name, const std::string& source);
int shader_find(const std::string& name);  // -1 when not loaded

bool shader_set(int shader);  // false (no change) for an unknown shader
void shader_reset();          // back to the fixed-function look
int shader_current();         // -1: the fixed-function look

// A handle of a uniform of that shader; -1 when the shader has no such active uniform (the
// null backend accepts every name).
int shader_uniform(int shader, const std::string& name);
void set_uniform(int handle, double x);
void set_uniform(int handle, double x, double y);
void set_uniform(int handle, double x, double y, double z);
void set_uniform(int handle, double x, double y, double z, double w);
void set_uniform_matrix(int handle, const Mat4& m);
void set_uniform_sampler(int handle, int texture);  // texture -1 unbinds

}  // namespace gfx
