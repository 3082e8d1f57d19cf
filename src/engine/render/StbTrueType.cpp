// The single translation unit that compiles stb_truetype and stb_rect_pack; everything else includes the headers.
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
