#pragma once
// Globals of the game: model table, vertex formats, light table and music-intensity tracks.

#include <cstdint>
#include <string>
#include <vector>

struct GlobalsModels {
    // Vertex formats (drawing-layer format handles).
    int commonFormat = -1;         // 36 bytes: position, normal, uv, colour (".vxb", the floor mesh)
    int normalFormat = -1;         // 44 bytes: position, normal, uv, a further vector (".vxn")
    int textureOnlyFormat = -1;    // 24 bytes: position, uv, colour
    int textureColor2dFormat = -1; // 20 bytes: 2D position, uv, colour
    int colorFormat = -1;          // 16 bytes: position, colour

    std::vector<int> MODEL;          // slot 0..109 -> vertex buffer, -1 empty
    std::vector<int> MODEL_TEXTURE;  // slot -> texture page, -1 none
    // One buffer per frame of the animated models' sprites.
    std::vector<int> jetFrameModel;
    std::vector<int> flameBallFrameModel;
    std::vector<int> sparksCylinderFrameModel;
    std::vector<int> bonusIconModel;
    std::vector<int> flatRingModel;

    std::vector<int> skyboxTex;      // texture of each frame of the skybox sprite (16)
    std::vector<int> shieldRingTex;  // frames 0 and 1 of sprite 65
    std::vector<int> TEXTURE;        // [54] the brainform loading ring (sprite 109); [9], [15], [16]
    std::vector<double> HDRI;        // per model slot 0..200: blend of the ambient toward allcol

    std::vector<std::vector<std::uint8_t>> amad;  // "track<n>.madness": one byte per 1/60 s
};
