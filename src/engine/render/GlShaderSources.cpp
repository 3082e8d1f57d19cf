#include "engine/render/GlShaderSources.h"

namespace hh::GlShaders {
namespace {

const char* const kHeader = R"(#version 330 core
layout(std140) uniform Frame {
    mat4 uViewProj;
    mat4 uInvViewProj;
    mat4 uLightViewProj;
    vec4 uCameraPosition;
    vec4 uCameraRight;
    vec4 uCameraUp;
    vec4 uSunDirection;
    vec4 uSunColour;
    vec4 uSkyAmbient;
    vec4 uGroundAmbient;
    vec4 uFogColour;
    vec4 uFogParams;
    vec4 uShadowParams;
    vec4 uSkyZenith;
    vec4 uSkyHorizon;
    vec4 uSkyGround;
    vec4 uViewport;
};
vec3 SrgbToLinear(vec3 c) { return pow(c, vec3(2.2)); }
vec3 LinearToSrgb(vec3 c) { return pow(max(c, vec3(0.0)), vec3(1.0 / 2.2)); }
)";

// Sun with soft PCF shadows, hemisphere ambient, a faint rim and sheen: the bright flat-shaded look.
const char* const kLighting = R"(
uniform sampler2DShadow uShadowMap;

float SunVisibility(vec3 worldPos, vec3 normal, float nDotL) {
    if (uShadowParams.x < 0.5)
        return 1.0;
    // Push the lookup out along the normal, more on grazing faces, so surfaces never shadow themselves.
    float offset = uShadowParams.w * (1.0 + 2.0 * (1.0 - nDotL));
    vec4 lp = uLightViewProj * vec4(worldPos + normal * offset, 1.0);
    vec3 c = lp.xyz * 0.5 + 0.5;
    vec2 edge = min(c.xy, 1.0 - c.xy);
    if (min(edge.x, edge.y) <= 0.0 || c.z >= 1.0)
        return 1.0;
    float texel = uShadowParams.z;
    float depth = c.z - 0.0008;
    // Four bilinear compares on a rotated grid: sixteen taps of softness for four fetches.
    float sum = texture(uShadowMap, vec3(c.xy + vec2(-0.6, -1.6) * texel, depth));
    sum += texture(uShadowMap, vec3(c.xy + vec2(1.6, -0.6) * texel, depth));
    sum += texture(uShadowMap, vec3(c.xy + vec2(0.6, 1.6) * texel, depth));
    sum += texture(uShadowMap, vec3(c.xy + vec2(-1.6, 0.6) * texel, depth));
    float visibility = sum * 0.25;
    // Fade out at the border of the map so its edge never shows as a line.
    float fade = clamp(min(edge.x, edge.y) * 20.0, 0.0, 1.0);
    return mix(1.0, visibility, fade);
}

vec3 Shade(vec3 albedo, vec3 n, vec3 worldPos) {
    vec3 l = uSunDirection.xyz;
    vec3 v = normalize(uCameraPosition.xyz - worldPos);
    float nDotL = dot(n, l);
    float diffuse = max(nDotL, 0.0);
    float visibility = diffuse > 0.0 ? SunVisibility(worldPos, n, nDotL) : 0.0;
    float sun = diffuse * mix(1.0 - uShadowParams.y, 1.0, visibility);
    vec3 ambient = mix(uGroundAmbient.rgb, uSkyAmbient.rgb, n.y * 0.5 + 0.5);
    float rim = pow(1.0 - max(dot(n, v), 0.0), 4.0) * 0.35;
    vec3 h = normalize(l + v);
    float sheen = pow(max(dot(n, h), 0.0), 40.0) * 0.10 * visibility * step(0.0, nDotL);
    return albedo * (ambient + uSunColour.rgb * sun) + uSkyAmbient.rgb * rim * albedo + uSunColour.rgb * sheen;
}

vec3 Fog(vec3 colour, vec3 worldPos) {
    if (uFogParams.z < 0.5)
        return colour;
    float distance = length(worldPos - uCameraPosition.xyz);
    float f = clamp((distance - uFogParams.x) / max(uFogParams.y - uFogParams.x, 0.001), 0.0, 1.0);
    return mix(colour, uFogColour.rgb, f);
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

} // namespace

std::string MeshVertex() {
    return std::string(kHeader) + R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec4 iWorld0;
layout(location = 4) in vec4 iWorld1;
layout(location = 5) in vec4 iWorld2;
layout(location = 6) in vec4 iWorld3;
layout(location = 7) in vec4 iBase;     // linear rgb, alpha
layout(location = 8) in vec4 iEmission; // linear rgb, flags
out vec3 vWorldPos;
out vec3 vNormal;
out vec4 vColour;
out vec3 vEmission;
flat out int vFlags;
void main() {
    mat4 world = mat4(iWorld0, iWorld1, iWorld2, iWorld3);
    vec4 worldPos = world * vec4(aPosition, 1.0);
    mat3 m = mat3(world);
    // The cofactor matrix is the inverse transpose up to scale: right normals under any scale, for three crosses.
    mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    float handedness = sign(dot(m[0], cofactor[0]));
    vNormal = cofactor * aNormal * handedness;
    vFlags = int(iEmission.w + 0.5);
    vColour = iBase;
    if ((vFlags & 1) != 0)
        vColour *= vec4(SrgbToLinear(aColour.rgb), aColour.a);
    vEmission = iEmission.rgb;
    vWorldPos = worldPos.xyz;
    gl_Position = uViewProj * worldPos;
}
)";
}

std::string MeshFragment() {
    return std::string(kHeader) + kLighting + R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec4 vColour;
in vec3 vEmission;
flat in int vFlags;
out vec4 oColour;
void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing)
        n = -n;
    vec3 colour = (vFlags & 2) != 0 ? vColour.rgb : Shade(vColour.rgb, n, vWorldPos);
    colour = Fog(colour + vEmission, vWorldPos);
    oColour = vec4(LinearToSrgb(colour), vColour.a);
}
)";
}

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

std::string ShadowFragment() {
    return R"(#version 330 core
void main() {}
)";
}

std::string SkyVertex() {
    return std::string(kHeader) + R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0); // on the far plane: drawn only where nothing else is
}
)";
}

std::string SkyFragment() {
    return std::string(kHeader) + R"(
in vec2 vNdc;
out vec4 oColour;
void main() {
    vec4 near = uInvViewProj * vec4(vNdc, -1.0, 1.0);
    vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - near.xyz / near.w);
    vec3 colour = dir.y >= 0.0 ? mix(uSkyHorizon.rgb, uSkyZenith.rgb, pow(dir.y, 0.7))
                               : mix(uSkyHorizon.rgb, uSkyGround.rgb, clamp(-dir.y * 5.0, 0.0, 1.0));
    oColour = vec4(colour, 1.0);
}
)";
}

std::string RibbonVertex() {
    return std::string(kHeader) + R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aSide;
layout(location = 2) in vec4 aColour; // linear rgb, alpha
layout(location = 3) in float aAcross;
out vec3 vWorldPos;
out vec3 vSide;
out vec4 vColour;
out float vAcross;
void main() {
    vWorldPos = aPosition;
    vSide = aSide;
    vColour = aColour;
    vAcross = aAcross;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";
}

std::string RibbonFragment() {
    return std::string(kHeader) + kLighting + R"(
in vec3 vWorldPos;
in vec3 vSide;
in vec4 vColour;
in float vAcross;
out vec4 oColour;
void main() {
    // Shade the flat strip as the round cable it stands for.
    vec3 toCamera = normalize(uCameraPosition.xyz - vWorldPos);
    float a = clamp(vAcross, -1.0, 1.0);
    vec3 n = normalize(toCamera * sqrt(1.0 - a * a) + normalize(vSide) * a);
    vec3 colour = Fog(Shade(vColour.rgb, n, vWorldPos), vWorldPos);
    oColour = vec4(LinearToSrgb(colour), vColour.a);
}
)";
}

std::string SpriteVertex() {
    return std::string(kHeader) + R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;  // sRGB, straight alpha
layout(location = 3) in vec4 aOutline;
layout(location = 4) in vec4 aParams;  // kind (0 texture, 1 sdf, 2 additive glow), onEdge, distScale, outline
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

std::string OverlayVertex() {
    return std::string(kHeader) + R"(
layout(location = 0) in vec4 iRect;    // x, y, width, height (pixels, top-left origin)
layout(location = 1) in vec4 iUv;      // uvMin, uvMax
layout(location = 2) in vec4 iColour;
layout(location = 3) in vec4 iColour2;
layout(location = 4) in vec4 iBorder;
layout(location = 5) in vec4 iShape;   // corner radius, border width, fill amount, sdf outline (atlas px)
layout(location = 6) in vec4 iKind;    // shape, gradient, fill method, flags (1 reverse, 2 textured)
layout(location = 7) in vec4 iSdf;     // onEdge, distScale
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
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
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

std::string OverlayFragment() {
    return std::string(kHeader) + kSdf + R"(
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
    if (abs(radii.x - radii.y) < 0.01)
        return length(p) - radii.x;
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
    int shape = int(vKind.x + 0.5);
    int gradient = int(vKind.y + 0.5);
    int method = int(vKind.z + 0.5);
    int flags = int(vKind.w + 0.5);
    vec2 size = vRect.zw;
    vec2 local = (vUnit - 0.5) * size;
    float fill = FillCoverage(method, (flags & 1) != 0, local, size);
    if (shape == 2) {
        oColour = SdfColour(texture(uTexture, vUv).a, vColour, vBorder, vSdf.x, vSdf.y, vShape.w) * fill;
        return;
    }
    float radius = min(vShape.x, min(size.x, size.y) * 0.5);
    float d = shape == 1 ? EllipseDistance(local, size * 0.5) : RoundRectDistance(local, size * 0.5, radius);
    vec4 colour = vColour;
    if (gradient != 0)
        colour = mix(vColour, vColour2, gradient == 1 ? vUnit.x : vUnit.y);
    if ((flags & 2) != 0)
        colour *= texture(uTexture, vUv);
    if (vShape.y > 0.0)
        colour = mix(vBorder, colour, clamp(0.5 - (d + vShape.y), 0.0, 1.0));
    float coverage = clamp(0.5 - d, 0.0, 1.0) * fill;
    oColour = vec4(colour.rgb * colour.a, colour.a) * coverage;
}
)";
}

} // namespace hh::GlShaders
