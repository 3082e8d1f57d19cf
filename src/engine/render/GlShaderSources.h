#pragma once
#include <string>

namespace hh::GlShaders {

// GLSL 3.30 sources of the GL backend's programs. The Frame uniform block (GlFrameUniforms.h) is shared by all.

std::string MeshVertex();
std::string MeshFragment();
std::string ShadowVertex();
std::string ShadowFragment();
std::string SkyVertex();
std::string SkyFragment();
std::string RibbonVertex();
std::string RibbonFragment();
std::string SpriteVertex();
std::string SpriteFragment();
std::string OverlayVertex();
std::string OverlayFragment();

} // namespace hh::GlShaders
