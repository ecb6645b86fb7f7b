// Fuzz targets: each hands one input, as the file it stands for, to the game's own reader. A target
// returns for every input; a crash, an abort or an exception that escapes is a fault. libFuzzer
// drives them in the fuzz build (scripts/fuzz); the test suite replays their corpora.
#pragma once

#include <filesystem>
#include <string_view>

namespace wisp::fuzz {

// A level, template or scene file, checked the way wisp-lint checks it (parsed, built, destroyed).
void ContentFile(std::string_view bytes);
// The items file, read into the shipped catalogue and written out again as a save would.
void ItemsFile(std::string_view bytes);
// A headless input script, parsed.
void InputScript(std::string_view bytes);
// A glTF model (.glb, or .gltf when it does not start as one), read and checked as the game
// reads models, and its animations made into clips.
void ModelFile(std::string_view bytes);

// A scratch folder of this process for the files the targets write.
const std::filesystem::path& ScratchDir();

}  // namespace wisp::fuzz
