#pragma once
// The model files of the catalogue and the shapes that fill them.

#include "artgen/mesh.hpp"

#include <functional>
#include <string>
#include <vector>

namespace artgen {

struct ModelFile {
    std::string path;              // relative to the assets' "models" folder
    std::function<Mesh()> build;
};

// Every model file the game loads (the catalogue's files, each once).
const std::vector<ModelFile>& model_files();
// The world: road, floors, tunnel, sky, trees and props, the lab.
void add_world_models(std::vector<ModelFile>& out);
// Bodies and actors: pots and hats, enemies, bosses, pickups, bullets, effects, words.
void add_actor_models(std::vector<ModelFile>& out);

// Writes every file under dir/models; false with a message on failure.
bool write_models(const std::string& dir, std::string& error);

}  // namespace artgen
