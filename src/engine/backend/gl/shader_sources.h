/*
 * Holds the GLSL text of three vertex and fragment pairs: surfaces, the sky and the flat overlay.
 * Shader puts the version line, the feature macros and kViewBlock before each stage, so the
 * sources use the view's uniforms without declaring them. For surfaces the vertex stage passes the
 * shaded colour and the sun's addition separately, and the fragment stage lets the shadow map
 * scale only the addition. Attribute locations must agree with the DescribeAttribute calls that
 * feed them, and uOptions has another layout for surfaces than for the overlay.
 */
#pragma once

/// The GLSL of the back end. Every output is premultiplied by its alpha.
namespace engine::glsl {

/// Mirrors ViewUniforms.
inline constexpr char kViewBlock[] = R"(
layout(std140) uniform View {
    mat4 uViewProjection;
    mat4 uClipToDirection;
    mat4 uWorldToShadow;
    vec4 uEye;            // w: how far a shadow look-up steps off the surface
    vec4 uToSun;          // w: strength of emission
    vec4 uSunColor;       // w: intensity
    vec4 uAmbientSky;     // w: fog at depth 0
    vec4 uAmbientGround;  // w: fog a metre
    vec4 uSkyTop;         // w: cloud cover
    vec4 uSkyHorizon;     // w: brightness of stars
    vec4 uSkyGround;      // w: drift of the clouds
};
)";

// All light is worked out here, as the colour in shade and what the sun adds to it, so that a pixel only has to
// choose between the two.
inline constexpr char kSurfaceVertex[] = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aTint;
uniform mat4 uWorld;
uniform vec4 uColor;
uniform vec4 uEmission;  // w: gloss
uniform vec4 uGlow;      // w: phase of its bands
uniform vec4 uOptions;   // xy: texture offset, z: 1 for fog, w: 1 for two sides
#ifdef SKINNED
layout(location = 4) in vec4 aJoints;
layout(location = 5) in vec4 aWeights;
uniform mat4 uJoints[64];
#endif
out vec4 vShade;
out vec4 vSunAndFog;
out vec2 vUv;
out vec3 vShadow;

void main() {
#ifdef SKINNED
    mat4 world = uJoints[int(aJoints.x)] * aWeights.x + uJoints[int(aJoints.y)] * aWeights.y +
                 uJoints[int(aJoints.z)] * aWeights.z + uJoints[int(aJoints.w)] * aWeights.w;
#else
    mat4 world = uWorld;
#endif
    vec3 position = (world * vec4(aPosition, 1.0)).xyz;
    gl_Position = uViewProjection * vec4(position, 1.0);
    vUv = aUv + uOptions.xy;
#ifndef DEPTH_ONLY
    vec4 base = uColor * aTint;
    vec3 shade = base.rgb;
    vec3 sun = vec3(0.0);
#ifdef LIT
    vec3 x = world[0].xyz, y = world[1].xyz, z = world[2].xyz;
    vec3 normal = normalize(mat3(x / dot(x, x), y / dot(y, y), z / dot(z, z)) * aNormal);
    vec3 toEye = normalize(uEye.xyz - position);
    if (uOptions.w > 0.0 && dot(normal, toEye) < 0.0) normal = -normal;
    float facing = dot(normal, uToSun.xyz);
    float sunShare = max(facing, -0.5 * uOptions.w * facing);  // leaves and cloth let light through

    // The sky is brighter on the sun's side, which keeps the walls of a shaded corner apart.
    vec3 ambient = mix(uAmbientGround.rgb, uAmbientSky.rgb, normal.y * 0.4 + 0.6);
    ambient *= 1.04 + 0.1 * facing + 0.05 * abs(normal.x);
    // Colours are display values; light adds up as their squares.
    vec3 lit = sqrt(ambient * ambient + uSunColor.rgb * uSunColor.rgb * (0.9 * uSunColor.w * sunShare));
    shade = base.rgb * ambient;
    sun = base.rgb * (lit - ambient);

    float rim = 1.0 - abs(dot(normal, toEye));
    float glint = pow(max(dot(normal, normalize(toEye + uToSun.xyz)), 0.0), 24.0);
    shade = mix(shade, uSkyHorizon.rgb, uEmission.w * (0.04 + 0.35 * rim * rim * rim));
    sun += uSunColor.rgb * (0.45 * uEmission.w * glint * min(4.0 * sunShare, 1.0));
    shade += uGlow.rgb * (0.35 + rim) * (0.8 + 0.2 * sin(14.0 * position.y - uGlow.w));

    vec3 offSurface = normal * (facing < 0.0 ? -uEye.w : uEye.w);
    vShadow = (uWorldToShadow * vec4(position + offSurface, 1.0)).xyz;
#endif
    shade += uEmission.rgb * uToSun.w;
#ifndef BLENDED
    base.a = 1.0;
#endif
    vShade = vec4(shade, 1.0) * base.a;
    vSunAndFog = vec4(sun * base.a, uOptions.z * (uAmbientSky.w + uAmbientGround.w * gl_Position.w));
#endif
}
)";

// CUTOUT discards before the DEPTH_ONLY check, so holes also stay open in a depth-only pass;
// dividing by alpha then makes the rest opaque, as 0.3 at alpha 0.6 becomes 0.5. Recolouring keeps
// brightness: pure blue weighs 0.11, so its hue is 9.09, and a pixel of brightness 0.1 turns to
// blue 0.91. The floor of 0.01 avoids dividing by zero for black. In BLENDED the fog's colour is
// multiplied by the pixel's alpha to stay premultiplied, while uFogColor.a scales the alpha alone:
// at 0 the colour is purely added to what lies behind.
inline constexpr char kSurfaceFragment[] = R"(
uniform sampler2D uImage;
uniform highp sampler2DShadow uShadowMap;
uniform vec4 uFogColor;
uniform vec4 uRecolour;  // w: the share of its hue
in vec4 vShade;
in vec4 vSunAndFog;
in vec2 vUv;
in vec3 vShadow;
out vec4 oColor;

void main() {
#ifdef TEXTURED
    vec4 image = texture(uImage, vUv);
#else
    vec4 image = vec4(1.0);
#endif
#ifdef CUTOUT
    if (image.a < 0.5) discard;
    image /= image.a;
#endif
#ifndef DEPTH_ONLY
    vec4 color = vShade;
#ifdef SHADOWED
    color.rgb += vSunAndFog.rgb * textureLod(uShadowMap, vShadow, 0.0);
#elif defined(LIT)
    color.rgb += vSunAndFog.rgb;
#endif
    color *= image;
    // Brightness as the eye weighs it; the hue is taken at the same brightness.
    const vec3 kLuma = vec3(0.3, 0.59, 0.11);
    vec3 hue = uRecolour.rgb / max(dot(uRecolour.rgb, kLuma), 0.01);
    color.rgb = mix(color.rgb, min(hue * dot(color.rgb, kLuma), vec3(1.0)), uRecolour.w);
    float fog = clamp(vSunAndFog.w, 0.0, 1.0);
#ifdef BLENDED
    oColor = vec4(mix(color.rgb, uFogColor.rgb * color.a, fog), color.a * uFogColor.a);
#else
    oColor = vec4(mix(color.rgb, uFogColor.rgb, fog), 1.0);
#endif
#endif
}
)";

/// One triangle that covers the viewport, on the far plane.
inline constexpr char kSkyVertex[] = R"(
out vec3 vDirection;

void main() {
    vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    gl_Position = vec4(corner, 1.0, 1.0);
    vDirection = (uClipToDirection * vec4(corner, 0.0, 1.0)).xyz;
}
)";

// The horizon's colour fades with the fourth power of low: at height 0.5 only 0.0625 of it is
// left. Below the horizon the ground takes over fully at y = -0.25. The sun's disc is full up to
// fromSun = 0.00035 and gone at 0.0004. Each star keeps within 0.29 of its cell's centre, so it is
// not cut at the cell's border, and only cells whose chance exceeds 0.85 have one. Cloud cover
// moves the threshold: at 0 the image's alpha must pass 0.8, at 1 only 0.2. Adding 0.24 to the
// height keeps the division finite at the horizon.
inline constexpr char kSkyFragment[] = R"(
uniform sampler2D uImage;
in vec3 vDirection;
out vec4 oColor;

void main() {
    vec3 direction = normalize(vDirection);
    float height = max(direction.y, 0.0);
    float low = 1.0 - height;
    vec3 color = mix(uSkyTop.rgb, uSkyHorizon.rgb, low * low * low * low);
    color = mix(color, uSkyGround.rgb, clamp(-4.0 * direction.y, 0.0, 1.0));
    float clearOfHaze = min(7.0 * height, 1.0);

    float fromSun = 1.0 - dot(direction, uToSun.xyz);
    float halo = 0.3 / (1.0 + 30.0 * fromSun) + clamp(8.0 - 20000.0 * fromSun, 0.0, 1.0);
    color += uSunColor.rgb * (halo * clearOfHaze);
#ifdef STARS
    vec3 cell = floor(direction * 90.0);
    float chance = fract(sin(dot(cell, vec3(12.9898, 78.233, 37.719))) * 43758.5);
    float star = max(1.0 - 3.5 * distance(direction * 90.0, cell + 0.5), 0.0);
    color += star * max(chance - 0.85, 0.0) * 10.0 * uSkyHorizon.w * clearOfHaze;
#endif
#ifdef CLOUDS
    vec2 overhead = direction.xz * (0.32 / (height + 0.24)) + uSkyGround.w;
    float density = textureLod(uImage, overhead, 0.0).a + 0.6 * uSkyTop.w - 0.8;
    vec3 cloud = mix(uSkyHorizon.rgb, uSunColor.rgb * min(uSunColor.w, 1.0), 0.4) * (1.17 - 0.45 * density);
    color = mix(color, cloud, smoothstep(0.0, 0.2, density) * 0.85 * clearOfHaze);
#endif
    oColor = vec4(color, 1.0);
}
)";

// Positions count from the lower left corner: with uOptions.y = 2 / 600, y = 0 lands on -1, the
// bottom edge, and y = 600 on 1, the top. The tint arrives with straight alpha and is multiplied
// before interpolation, so a fade between corners blends premultiplied colours. vLight starts from
// the straight tint because the multiplied one would be black at opacity 0; red gives (1, 0.5,
// 0.5). It is declared under FLASHING in both stages, and the two declarations have to stay alike
// or the program does not link.
inline constexpr char kOverlayVertex[] = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aTint;
uniform vec4 uOptions;  // xy: from pixels to clip space
out vec2 vUv;
out vec4 vTint;
#ifdef FLASHING
out vec3 vLight;  // the flash's colour: the tint's own, half way to white, whatever its opacity
#endif

void main() {
    gl_Position = vec4(aPosition * uOptions.xy - 1.0, 0.0, 1.0);
    vUv = aUv;
    vTint = vec4(aTint.rgb * aTint.a, aTint.a);
#ifdef FLASHING
    vLight = mix(aTint.rgb, vec3(1.0), 0.5);
#endif
}
)";

inline constexpr char kOverlayFragment[] = R"(
uniform sampler2D uImage;
// xy: from pixels to clip space; with REFRACTED, z: ripples across, w: the largest bend; with FLASHING, z: the effect
// amount; with FLARING, w: the flare's progress
uniform vec4 uOptions;
in vec2 vUv;
in vec4 vTint;
#ifdef FLASHING
in vec3 vLight;
#endif
out vec4 oColor;

#ifdef REFRACTED
// A smooth field of directions, for the bend of a rippled glass.
vec2 Ripple(vec2 at) {
    return vec2(sin(6.2831853 * at.x + 2.0 * cos(4.0 * at.y)), cos(6.2831853 * at.y + 2.0 * sin(5.0 * at.x)));
}
#endif

void main() {
#ifdef REFRACTED
    // uImage holds what was drawn behind. The bend grows towards the edges, so that the middle stays clear.
    vec2 behind = gl_FragCoord.xy * uOptions.xy * 0.5;
    float edge = smoothstep(0.12, 0.72, length(vUv - 0.5));
    vec2 bend = Ripple(vUv * uOptions.z) * (uOptions.w * edge);
    bend.x *= uOptions.x / uOptions.y;  // a share of the height, across too
    oColor = vTint * vec4(texture(uImage, behind + bend).rgb, 1.0);
#elif defined(TEXTURED)
    // The bias picks the larger of the two nearest mipmaps, so that a shrunk picture stays crisp.
#ifdef FLARING
    // The glint grows from nothing to its full size and back about the picture's middle, and turns an eighth of a
    // turn, as its progress runs from 0 to 1: each pixel shows the point of the picture that the turn and the growth
    // bring there. Measured in texels, so that the turn keeps the picture's shape.
    vec2 texels = vec2(textureSize(uImage, 0));
    float grown = sin(3.14159265 * uOptions.w);
    float turn = 0.78539816 * uOptions.w;
    vec2 from = mat2(cos(turn), -sin(turn), sin(turn), cos(turn)) * ((vUv - 0.5) * texels) / max(grown, 1e-4);
    vec2 uv = from / texels + 0.5;
    bool within = grown > 0.0 && all(greaterThanEqual(uv, vec2(0.0))) && all(lessThanEqual(uv, vec2(1.0)));
    vec4 picture = within ? texture(uImage, uv, -0.5) : vec4(0.0);
#else
    vec4 picture = texture(uImage, vUv, -0.5);
#endif
    oColor = vTint * picture;
#ifdef FLASHING
    // Light over the picture's shape, as opaque as half its own at the middle of the effect, whatever its tint's
    // opacity: a clear picture flashes too.
    float flash = 0.5 * (1.0 - abs(2.0 * uOptions.z - 1.0));
    oColor = mix(oColor, vec4(vLight, 1.0) * picture.a, flash);
#endif
#else
    oColor = vTint;
#endif
}
)";

}  // namespace engine::glsl
