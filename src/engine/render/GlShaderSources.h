#pragma once
#include <string>

namespace hh::GlShaders {

// GLSL 3.30 sources of the GL backend's programs. The Frame uniform block (GlFrameUniforms.h) is shared by all.

/// Lit for the fragment shader of the same `shadowTaps`: with one hard compare the shadow's strength is folded into
/// the vertex terms.
std::string MeshVertex(int shadowTaps);
/// `shadowTaps` is 1, 2 or 4 bilinear shadow compares per fragment (softness against fill cost), 0 for none.
std::string MeshFragment(int shadowTaps);
std::string ShadowVertex();
std::string ShadowFragment();
/// Ribbons into the shadow map: the strip as the camera sees it, which from a camera above lies near flat.
std::string RibbonShadowVertex();
std::string SkyVertex();
std::string SkyFragment();
/// Lit as MeshVertex is for the same `shadowTaps`.
std::string RibbonVertex(int shadowTaps);
std::string RibbonFragment(int shadowTaps);
std::string SpriteVertex();
std::string SpriteFragment();
std::string OverlayVertex();
/// Variant 0 draws plain shapes, 1 shapes with a texture or fill clip, 2 SDF glyphs.
std::string OverlayFragment(int variant);
/// A full-screen triangle showing the scene texture, bilinear: the stretch of a world drawn at a lower resolution.
std::string UpscaleVertex();
std::string UpscaleFragment();

} // namespace hh::GlShaders
