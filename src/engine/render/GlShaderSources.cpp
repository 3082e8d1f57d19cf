/*
 * Builds the GLSL text of the GL backend's programs by joining shared pieces: a version line, the
 * Frame uniform block, and lighting or SDF functions where a shader uses them. Lit vertex shaders
 * compute the base, sun and shadow coordinate, and their fragment shaders only weigh the sun by
 * the shadow. Compile-time choices, the number of shadow compares and the overlay variant, are
 * inserted as a #define after the version line. The two stages of a program meet through the names
 * and types of their in and out variables, so a change to one side must be made on the other.
 */
#include "engine/render/GlShaderSources.h"

namespace hh::GlShaders {
namespace {

// Each source starts with the version line, and its own #defines go right after it. WebGL2 takes GLSL ES 3.00, whose
// fragment shaders need precisions stated (shadow samplers have none by default).
#if defined(__EMSCRIPTEN__)
#define HH_GLSL_VERSION "#version 300 es\n"
#define HH_GLSL_PRECISION "precision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n"
#else
// Both branches define these as literal macros, because the sources below glue them to raw strings
// at compile time, which a const char* could not do.
#define HH_GLSL_VERSION "#version 330 core\n"
#define HH_GLSL_PRECISION ""
#endif

// The buffer behind this block must keep this exact order. With only mat4 and vec4 members std140
// adds no padding: the two matrices take 128 bytes, uCameraPosition starts at 128, uViewport at
// 352, and the whole is 368 bytes. As an example of the fog values, a start of 20 and an end of 60
// store 20 and 0.025, so a vertex at view depth 40 gets (40 - 20) * 0.025 = 0.5, capped by the
// third component.
const char* const kHeader = HH_GLSL_VERSION HH_GLSL_PRECISION R"(layout(std140) uniform Frame {
    mat4 uViewProj;
    mat4 uLightViewProj;
    vec4 uCameraPosition;
    vec4 uCameraRight;   // w: tan of half the horizontal field of view
    vec4 uCameraUp;      // w: tan of half the vertical field of view
    vec4 uCameraForward;
    vec4 uSunDirection;
    vec4 uSunColour;
    vec4 uSkyAmbient;
    vec4 uGroundAmbient;
    vec4 uFogColour;
    vec4 uFogParams;     // start, 1 / (end - start), strongest fog (0 when off)
    vec4 uShadowParams;  // enabled, strength, texel size, normal offset
    vec4 uSkyZenith;
    vec4 uSkyHorizon;
    vec4 uSkyGround;
    vec4 uViewport;
};
)";

// The software rasteriser pays for every fragment instruction, so everything that varies smoothly is lit per
// vertex: flat faces and a directional sun make that exact for diffuse, and fog changes slowly (the built-in plane
// is subdivided for it). Fragments only look up the shadow.
const char* const kVertexLighting = R"(
out vec3 vBase;    // ambient, rim, emission and fog: what shadow leaves alone
out vec3 vSun;     // direct sunlight, scaled by the shadow per fragment
out vec3 vShadow;  // shadow-map coordinate and depth

void Light(vec3 albedo, vec3 emission, bool unlit, vec3 n, vec3 worldPos, vec4 clip) {
    vec3 l = uSunDirection.xyz;
    float nDotL = dot(n, l);
    if (unlit) {
        vBase = albedo + emission;
        vSun = vec3(0.0);
    } else {
        vec3 v = normalize(uCameraPosition.xyz - worldPos);
        vec3 ambient = mix(uGroundAmbient.rgb, uSkyAmbient.rgb, n.y * 0.5 + 0.5);
        float rim = 1.0 - max(dot(n, v), 0.0);
        rim = rim * rim;
        rim = rim * rim * 0.35;
        float sheen = pow(max(dot(n, normalize(l + v)), 0.0), 40.0) * 0.10 * step(0.0, nDotL);
        vBase = albedo * (ambient + uSkyAmbient.rgb * rim) + emission;
        vSun = (albedo * max(nDotL, 0.0) + sheen) * uSunColour.rgb;
    }
    // Push the lookup out along the normal, more on grazing faces, so surfaces never shadow themselves.
    float offset = uShadowParams.w * (1.0 + 2.0 * (1.0 - clamp(nDotL, 0.0, 1.0)));
    vec4 lp = uLightViewProj * vec4(worldPos + n * offset, 1.0);
    vShadow = lp.xyz * 0.5 + 0.5 - vec3(0.0, 0.0, 0.0008);
    // Fog by view depth, folded into both terms: mix(base + sun * shade, fog, f) splits into two blends.
    float fog = clamp((clip.w - uFogParams.x) * uFogParams.y, 0.0, uFogParams.z);
    vBase = mix(vBase, uFogColour.rgb, fog);
    vSun *= 1.0 - fog;
#if HH_SHADOW_TAPS == 1
    // One hard compare: the shadow's strength is folded in here, so a fragment only adds the sun where it is seen.
    float strength = uShadowParams.x * uShadowParams.y;
    vBase += vSun * (1.0 - strength);
    vSun *= strength;
#endif
}
)";

// Visibility runs from 0 (shadowed) to 1 (lit). With two compares, one lit and one shadowed give
// 0.5, and at a total strength of 0.6 the sun is scaled by 1 - 0.6 * 0.5 = 0.7. With one compare
// the vertex shader has already moved the 0.4 that shadow leaves into vBase, so here the remaining
// 0.6 is simply added or not. With 0 compares visibility is 1 and the full sun is added.
const char* const kFragmentLighting = R"(
uniform sampler2DShadow uShadowMap;
in vec3 vBase;
in vec3 vSun;
in vec3 vShadow;

float SunVisibility() {
#ifdef GL_ES
    // WebGL2 has no border colour to make outside the map lit.
    if (any(lessThan(vShadow.xy, vec2(0.0))) || any(greaterThan(vShadow.xy, vec2(1.0))))
        return 1.0;
#endif
#if HH_SHADOW_TAPS == 0
    return 1.0;
#elif HH_SHADOW_TAPS >= 4
    // Four bilinear compares on a rotated grid: sixteen texels of softness.
    float texel = uShadowParams.z;
    float sum = texture(uShadowMap, vShadow + vec3(vec2(-0.6, -1.6) * texel, 0.0));
    sum += texture(uShadowMap, vShadow + vec3(vec2(1.6, -0.6) * texel, 0.0));
    sum += texture(uShadowMap, vShadow + vec3(vec2(0.6, 1.6) * texel, 0.0));
    sum += texture(uShadowMap, vShadow + vec3(vec2(-1.6, 0.6) * texel, 0.0));
    return sum * 0.25;
#elif HH_SHADOW_TAPS >= 2
    float texel = uShadowParams.z;
    float sum = texture(uShadowMap, vShadow + vec3(vec2(-0.5, -0.9) * texel, 0.0));
    sum += texture(uShadowMap, vShadow + vec3(vec2(0.5, 0.9) * texel, 0.0));
    return sum * 0.5;
#else
    return texture(uShadowMap, vShadow);
#endif
}

vec3 LitColour() {
#if HH_SHADOW_TAPS == 1
    return vBase + vSun * SunVisibility();
#else
    return vBase + vSun * (1.0 - uShadowParams.x * uShadowParams.y * (1.0 - SunVisibility()));
#endif
}
)";

// Premultiplied coverage of an SDF texel (sampled 0..1 from the alpha channel) with an optional outline.
const char* const kSdf = R"(
vec4 SdfColour(float texel, vec4 fill, vec4 outline, float onEdge, float distScale, float outlineAtlas) {
    float d = (texel * 255.0 - onEdge) / distScale; // atlas pixels, positive inside
    float aa = max(fwidth(d), 1e-4);
    float inside = clamp(d / aa + 0.5, 0.0, 1.0);
    if (outlineAtlas <= 0.0)
        return vec4(fill.rgb * fill.a, fill.a) * inside;
    float outer = clamp((d + outlineAtlas) / aa + 0.5, 0.0, 1.0);
    vec4 c = mix(outline, fill, inside);
    return vec4(c.rgb * c.a, c.a) * outer;
}
)";

/// The frame header with the shadow compares the lighting is built for (0: none).
std::string HeaderWithShadowTaps(int shadowTaps) {
    std::string header = kHeader;
    // GLSL wants #version before everything but comments and blank space, so the define goes after
    // the first newline and still ahead of every #if that reads it.
    header.insert(header.find('\n') + 1, "#define HH_SHADOW_TAPS " + std::to_string(shadowTaps) + "\n");
    return header;
}

} // namespace

// Locations 3 to 8 describe the whole mesh and 0 to 2 the vertex. The dot product of m[0] and
// cofactor[0] is the determinant, and its sign turns the normals of mirrored meshes back outwards.
// For a scale of (2, 1, 1) the cofactor diagonal is (1, 2, 2), twice the inverse transpose's (0.5,
// 1, 1), and normalize removes the factor. Flags arrive as a float, so 0.5 is added before
// truncation; 3 means vertex colours and unlit together. Light then pushes the shadow lookup out
// by one normal offset on faces towards the sun and by three on grazing ones.
std::string MeshVertex(int shadowTaps) {
    return HeaderWithShadowTaps(shadowTaps) + kVertexLighting + R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec4 iWorld0;
layout(location = 4) in vec4 iWorld1;
layout(location = 5) in vec4 iWorld2;
layout(location = 6) in vec4 iWorld3;
layout(location = 7) in vec4 iBase;     // rgb, alpha
layout(location = 8) in vec4 iEmission; // rgb, flags (1 vertex colours, 2 unlit)
out float vAlpha;
void main() {
    mat4 world = mat4(iWorld0, iWorld1, iWorld2, iWorld3);
    vec4 worldPos = world * vec4(aPosition, 1.0);
    mat3 m = mat3(world);
    // The cofactor matrix is the inverse transpose up to scale: right normals under any scale, for three crosses.
    mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    vec3 n = normalize(cofactor * aNormal * sign(dot(m[0], cofactor[0])));
    int flags = int(iEmission.w + 0.5);
    vec4 albedo = (flags & 1) != 0 ? iBase * aColour : iBase;
    vec4 clip = uViewProj * worldPos;
    Light(albedo.rgb, iEmission.rgb, (flags & 2) != 0, n, worldPos.xyz, clip);
    vAlpha = albedo.a;
    gl_Position = clip;
}
)";
}

// Must be built with the same count as its vertex shader. If a vertex shader made for one compare
// met a fragment shader made for two, strength would apply twice: at 0.6 a fully shadowed fragment
// would keep 0.4 + 0.6 * 0.4 = 0.64 of the sun instead of 0.4. The colour is written with straight
// alpha, unlike the sprite and overlay shaders, which premultiply, so the blend function has to
// differ.
std::string MeshFragment(int shadowTaps) {
    return HeaderWithShadowTaps(shadowTaps) + kFragmentLighting + R"(
in float vAlpha;
out vec4 oColour;
void main() {
    oColour = vec4(LitColour(), vAlpha);
}
)";
}

// Uses the same locations as MeshVertex for position and world matrix, so one vertex layout can
// feed both; normals and colours are not read. The brackets keep this to two matrix-vector
// products instead of a matrix-matrix one per vertex.
std::string ShadowVertex() {
    return std::string(kHeader) + R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iWorld0;
layout(location = 4) in vec4 iWorld1;
layout(location = 5) in vec4 iWorld2;
layout(location = 6) in vec4 iWorld3;
void main() {
    mat4 world = mat4(iWorld0, iWorld1, iWorld2, iWorld3);
    gl_Position = uLightViewProj * (world * vec4(aPosition, 1.0));
}
)";
}

// Ribbon points are already in world space, so there is no world matrix to apply.
std::string RibbonShadowVertex() {
    return std::string(kHeader) + R"(
layout(location = 0) in vec3 aPosition;
void main() {
    gl_Position = uLightViewProj * vec4(aPosition, 1.0);
}
)";
}

// Depth is written by the fixed part of the pipeline, so the body stays empty and no colour output
// is declared.
std::string ShadowFragment() {
    return HH_GLSL_VERSION HH_GLSL_PRECISION R"(void main() {}
)";
}

// Vertices 0, 1 and 2 land on (-1, -1), (3, -1) and (-1, 3): one triangle that covers the screen
// without a diagonal seam and needs no vertex buffer. Depth comes out as exactly 1, the far plane,
// so against a buffer cleared to 1 the sky passes GL_LEQUAL but not GL_LESS.
std::string SkyVertex() {
    return std::string(kHeader) + R"(
out vec3 vDirection;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    // Linear in screen space, so interpolating it is exact.
    vDirection = uCameraForward.xyz + uCameraRight.xyz * (p.x * uCameraRight.w) + uCameraUp.xyz * (p.y * uCameraUp.w);
    gl_Position = vec4(p, 1.0, 1.0);
}
)";
}

// The interpolated direction is not unit length, so t divides it out and becomes the sine of the
// elevation. Above the horizon t * (2 - t) rises fast and flattens at the zenith: 0.5 gives 0.75.
// Below it the ground colour is reached in full at t = -0.2, about 11.5 degrees down.
std::string SkyFragment() {
    return std::string(kHeader) + R"(
in vec3 vDirection;
out vec4 oColour;
void main() {
    float t = vDirection.y * inversesqrt(dot(vDirection, vDirection));
    vec3 colour = t >= 0.0 ? mix(uSkyHorizon.rgb, uSkyZenith.rgb, t * (2.0 - t))
                           : mix(uSkyHorizon.rgb, uSkyGround.rgb, clamp(-t * 5.0, 0.0, 1.0));
    oColour = vec4(colour, 1.0);
}
)";
}

// Positions are in world space. At aAcross 0 the normal faces the camera, at 0.6 it is 0.8 of that
// plus 0.6 of the side, and at 1 it is the side itself; the max keeps the root real if rounding
// carries the value past 1.
std::string RibbonVertex(int shadowTaps) {
    return HeaderWithShadowTaps(shadowTaps) + kVertexLighting + R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aSide;
layout(location = 2) in vec4 aColour;
layout(location = 3) in float aAcross;
out float vAlpha;
void main() {
    // Shade the flat strip as the round cable it stands for: the normal turns from the camera to the side.
    vec3 toCamera = normalize(uCameraPosition.xyz - aPosition);
    vec3 n = normalize(toCamera * sqrt(max(1.0 - aAcross * aAcross, 0.0)) + aSide * aAcross);
    vec4 clip = uViewProj * vec4(aPosition, 1.0);
    Light(aColour.rgb, vec3(0.0), false, n, aPosition, clip);
    vAlpha = aColour.a;
    gl_Position = clip;
}
)";
}

// RibbonVertex writes the same four outputs as MeshVertex, so the mesh's fragment shader fits
// unchanged.
std::string RibbonFragment(int shadowTaps) { return MeshFragment(shadowTaps); }

// Corners come in world space and are neither lit nor fogged. The parameters are flat, taken from
// one vertex of each triangle, so all corners of a sprite should carry the same ones.
std::string SpriteVertex() {
    return std::string(kHeader) + R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;  // sRGB, straight alpha
layout(location = 3) in vec4 aOutline;
layout(location = 4) in vec4 aParams;  // kind (0 texture, 1 sdf), onEdge, distScale, outline (atlas px)
out vec2 vUv;
out vec4 vColour;
out vec4 vOutline;
flat out vec4 vParams;
void main() {
    vUv = aUv;
    vColour = aColour;
    vOutline = aOutline;
    vParams = aParams;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";
}

// Any kind outside 0.5 to 1.5 is drawn as a texture. Both paths output premultiplied colour, so
// blending must use GL_ONE for the source: orange (1, 0.5, 0) at alpha 0.5 leaves as (0.5, 0.25,
// 0, 0.5). For glyphs only the texture's alpha counts: with onEdge 128 and distScale 32, a stored
// 160 lies one atlas pixel inside the edge.
std::string SpriteFragment() {
    return std::string(kHeader) + kSdf + R"(
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColour;
in vec4 vOutline;
flat in vec4 vParams;
out vec4 oColour;
void main() {
    vec4 texel = texture(uTexture, vUv);
    if (vParams.x > 0.5 && vParams.x < 1.5) {
        oColour = SdfColour(texel.a, vColour, vOutline, vParams.y, vParams.z, vParams.w);
        return;
    }
    vec4 c = texel * vColour;
    oColour = vec4(c.rgb * c.a, c.a);
}
)";
}

// Vertices 0 to 3 give the corners (0, 0), (1, 0), (0, 1) and (1, 1), the order of a triangle
// strip. vUnit stays relative to the full rect even when iPart draws a piece of it, so corners,
// borders, gradients and fills do not shift. Pixel y grows downwards and clip y upwards, hence the
// flip: in a 1280x720 viewport (320, 180) becomes (-0.5, 0.5).
std::string OverlayVertex() {
    return std::string(kHeader) + R"(
layout(location = 0) in vec4 iRect;    // x, y, width, height (pixels, top-left origin)
layout(location = 1) in vec4 iUv;      // uvMin, uvMax
layout(location = 2) in vec4 iColour;
layout(location = 3) in vec4 iColour2;
layout(location = 4) in vec4 iBorder;
layout(location = 5) in vec4 iShape;   // corner radius, border width, fill amount, sdf outline (atlas px)
layout(location = 6) in vec4 iKind;    // shape, gradient, fill method, flags (1 reverse)
layout(location = 7) in vec4 iSdf;     // onEdge, distScale
layout(location = 8) in vec4 iPart;    // the part of the rect drawn: unit min, unit max (0, 0, 1, 1 for all of it)
out vec2 vUnit;
out vec2 vUv;
flat out vec4 vRect;
flat out vec4 vColour;
flat out vec4 vColour2;
flat out vec4 vBorder;
flat out vec4 vShape;
flat out vec4 vKind;
flat out vec4 vSdf;
void main() {
    vec2 corner = mix(iPart.xy, iPart.zw, vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1)));
    vec2 p = iRect.xy + corner * iRect.zw;
    vUnit = corner;
    vUv = mix(iUv.xy, iUv.zw, corner);
    vRect = iRect;
    vColour = iColour;
    vColour2 = iColour2;
    vBorder = iBorder;
    vShape = iShape;
    vKind = iKind;
    vSdf = iSdf;
    gl_Position = vec4(p.x / uViewport.x * 2.0 - 1.0, 1.0 - p.y / uViewport.y * 2.0, 0.0, 1.0);
}
)";
}

std::string OverlayFragment(int variant) {
    std::string header = kHeader;
    header.insert(header.find('\n') + 1, "#define HH_OVERLAY " + std::to_string(variant) + "\n");
    // Shape distances are in pixels and negative inside. With a border width of 2, a pixel at -3
    // shows the inner colour and one at -1 the border. The radius is capped at half the shorter
    // side, so 30 on a 100x20 rect becomes 10 and gives a pill. A horizontal fill of 0.25 on 200
    // pixels keeps everything up to pixel 50. The radial fill returns early at 1 because its soft
    // starting edge would otherwise leave a half-covered seam at the top.
    return header + kSdf + R"(
// HH_OVERLAY 0: plain shapes; 1: shapes with a texture or a fill clip; 2: SDF glyphs (no fill). Separate programs because
// the software rasteriser runs both sides of every branch.
uniform sampler2D uTexture;
in vec2 vUnit;
in vec2 vUv;
flat in vec4 vRect;
flat in vec4 vColour;
flat in vec4 vColour2;
flat in vec4 vBorder;
flat in vec4 vShape;
flat in vec4 vKind;
flat in vec4 vSdf;
out vec4 oColour;

float RoundRectDistance(vec2 p, vec2 halfSize, float radius) {
    vec2 q = abs(p) - halfSize + radius;
    return min(max(q.x, q.y), 0.0) + length(max(q, 0.0)) - radius;
}

float EllipseDistance(vec2 p, vec2 radii) {
    float k0 = length(p / radii);
    float k1 = length(p / (radii * radii));
    return k0 * (k0 - 1.0) / max(k1, 1e-5);
}

// Coverage 0..1 of the part a fill amount keeps, with a one-pixel soft edge.
float FillCoverage(int method, bool reverse, vec2 local, vec2 size) {
    float amount = vShape.z;
    if (method == 1) {
        float pos = reverse ? (1.0 - vUnit.x) * size.x : vUnit.x * size.x;
        return clamp(amount * size.x - pos + 0.5, 0.0, 1.0);
    }
    if (method == 2) {
        float pos = reverse ? vUnit.y * size.y : (1.0 - vUnit.y) * size.y;
        return clamp(amount * size.y - pos + 0.5, 0.0, 1.0);
    }
    if (method == 3) {
        if (amount >= 1.0)
            return 1.0;
        const float tau = 6.28318530718;
        float angle = atan(local.x, -local.y); // 0 at the top, growing clockwise on screen
        if (angle < 0.0)
            angle += tau;
        if (reverse)
            angle = tau - angle;
        float r = max(length(local), 1.0);
        return clamp((amount * tau - angle) * r + 0.5, 0.0, 1.0) * clamp(angle * r + 0.5, 0.0, 1.0);
    }
    return 1.0;
}

void main() {
    vec2 size = vRect.zw;
    vec2 local = (vUnit - 0.5) * size;
#if HH_OVERLAY == 2
    oColour = SdfColour(texture(uTexture, vUv).a, vColour, vBorder, vSdf.x, vSdf.y, vShape.w);
#else
#if HH_OVERLAY == 0
    float fill = 1.0;
#else
    float fill = FillCoverage(int(vKind.z + 0.5), (int(vKind.w + 0.5) & 1) != 0, local, size);
#endif
    float radius = min(vShape.x, min(size.x, size.y) * 0.5);
    float d = vKind.x > 0.5 ? EllipseDistance(local, size * 0.5) : RoundRectDistance(local, size * 0.5, radius);
    vec4 colour = vKind.y < 0.5 ? vColour : mix(vColour, vColour2, vKind.y < 1.5 ? vUnit.x : vUnit.y);
#if HH_OVERLAY == 1
    colour *= texture(uTexture, vUv);
#endif
    // No border: the inner colour reaches the very edge.
    colour = mix(vBorder, colour, vShape.y > 0.0 ? clamp(0.5 - (d + vShape.y), 0.0, 1.0) : 1.0);
    float coverage = clamp(0.5 - d, 0.0, 1.0) * fill;
    oColour = vec4(colour.rgb * colour.a, colour.a) * coverage;
#endif
}
)";
}

// The same oversized triangle as the sky's, without the Frame block. Texture coordinates run from
// 0 to 2 over it, which leaves exactly 0 to 1 on the visible part.
std::string UpscaleVertex() {
    return HH_GLSL_VERSION HH_GLSL_PRECISION R"(out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";
}

std::string UpscaleFragment() {
    return HH_GLSL_VERSION HH_GLSL_PRECISION R"(uniform sampler2D uScene;
in vec2 vUv;
out vec4 oColour;
void main() {
    oColour = texture(uScene, vUv);
}
)";
}

} // namespace hh::GlShaders
