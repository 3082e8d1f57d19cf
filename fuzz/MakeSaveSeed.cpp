// Writes the save file SaveFuzz starts from: MakeSaveSeed FILE.
#include <cstdio>

#include "SaveSeed.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: MakeSaveSeed FILE\n");
        return 2;
    }
    if (hh::Status written = hh::fuzz::WriteSeedSave(argv[1]); !written) {
        std::fprintf(stderr, "MakeSaveSeed: %s\n", written.ErrorMessage().c_str());
        return 1;
    }
    return 0;
}
