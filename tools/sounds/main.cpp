// Renders every sound of the game into the asset tree: the effects (GameMain/Sounds, GameMain/UI/UISounds) and the
// two level loops (GameMain/Music), 22050 Hz mono 16-bit WAV. Nothing is recorded or downloaded: each sound is
// synthesised from oscillators, filtered noise, bells and plucked strings, with fixed seeds, so a run renders the
// same bytes every time. Its output is committed; run it again after changing a sound:
//   build/default/bin/hh_sounds [asset root, default: the source tree's assets/]
#include <cstdio>
#include <exception>
#include <filesystem>

#include "Effects.h"
#include "Music.h"

int main(int argc, char** argv) {
    if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
        std::fprintf(stderr, "usage: hh_sounds [asset root, default: the source tree's assets/]\n");
        return 2;
    }
    const std::filesystem::path root = argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::path(HH_SOURCE_ASSETS);
    try {
        std::vector<sounds::Effect> all = sounds::RenderEffects();
        all.push_back({"GameMain/Music/Main.wav", sounds::RenderMainLoop()});
        all.push_back({"GameMain/Music/Main2.wav", sounds::RenderMain2Loop()});
        for (const sounds::Effect& sound : all) {
            sounds::WriteWav(root / sound.file, sound.samples);
            std::printf("%-40s %6.2f s\n", sound.file.c_str(),
                        static_cast<double>(sound.samples.size()) / sounds::kRate);
        }
    } catch (const std::exception& e) {
        // An unusable asset root (a file in the way, no right to write) is said, not an abort.
        std::fprintf(stderr, "hh_sounds: %s\n", e.what());
        return 2;
    }
    return 0;
}
