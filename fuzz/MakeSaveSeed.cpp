// Writes the save file SaveFuzz starts from: MakeSaveSeed FILE.
#include <cstdio>

#include "SaveSeed.h"

int main(int argc, char** argv) {
    // An option where the file should be (--help, -h) asks for the usage; it is never written as a file.
    if (argc != 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: MakeSaveSeed FILE\n");
        return 2;
    }
    if (hh::Status written = hh::fuzz::WriteSeedSave(argv[1]); !written) {
        std::fprintf(stderr, "MakeSaveSeed: %s\n", written.ErrorMessage().c_str());
        return 1;
    }
    return 0;
}
