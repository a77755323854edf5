@shader "Pourtide/TankWall"
// The tank's body: a glazed colour with a printed pattern, under one directional light. The
// texture coordinates are world units: u around the outline, v up the wall.
//   _Pattern.x  0 plain, 1 stripes, 2 bands, 3 dots, 4 checks, 5 waves, 6 diagonal stripes
//   _Pattern.y  repeats per world unit
@common
uniform mat4 _ObjectToWorld;
uniform mat4 _MatrixVP;
uniform mat3 _NormalMatrix;
@vertex
layout(location = 0) in vec3 inPosition;
layout(location = 1) in vec3 inNormal;
layout(location = 3) in vec2 inUv;
out vec3 vNormal;
out vec2 vUv;
out vec3 vWorld;
void main() {
    vNormal = _NormalMatrix * inNormal;
    vUv = inUv;
    vec4 world = _ObjectToWorld * vec4(inPosition, 1.0);
    vWorld = world.xyz;
    gl_Position = _MatrixVP * world;
}
@fragment
in vec3 vNormal;
in vec2 vUv;
in vec3 vWorld;
uniform vec4 _Color;
uniform vec4 _PatternColor;
uniform vec4 _Pattern;
uniform vec3 _CameraPosition;
uniform vec3 _LightDirection;
uniform vec4 _LightColor;
uniform vec4 _AmbientColor;

// 1 where the pattern prints, anti-aliased over one pixel.
float pattern(vec2 uv, float kind) {
    vec2 q = uv * _Pattern.y;
    float s;
    if (kind < 0.5) return 0.0;
    else if (kind < 1.5) s = abs(fract(q.x) - 0.5) - 0.25;
    else if (kind < 2.5) s = abs(fract(q.y) - 0.5) - 0.25;
    else if (kind < 3.5) s = 0.26 - length(fract(q + vec2(0.5 * floor(q.y), 0.0)) - 0.5);
    else if (kind < 4.5) s = (fract(q.x) - 0.5) * (fract(q.y) - 0.5);
    else if (kind < 5.5) s = abs(fract(q.y + 0.18 * sin(q.x * 6.2831853)) - 0.5) - 0.25;
    else s = abs(fract(q.x + q.y) - 0.5) - 0.25;
    float w = max(fwidth(s), 1e-4);
    return smoothstep(-w, w, s);
}

@pass FORWARD
void main() {
    vec3 base = mix(_Color.rgb, _PatternColor.rgb, pattern(vUv, _Pattern.x));
    vec3 n = normalize(vNormal);
    vec3 l = normalize(_LightDirection);
    vec3 v = normalize(_CameraPosition - vWorld);
    float diffuse = max(dot(n, l), 0.0);
    float glaze = pow(max(dot(n, normalize(l + v)), 0.0), 48.0) * 0.35;
    float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * 0.12; // a glaze catching the sky at the silhouette
    fragColor = vec4(base * (_AmbientColor.rgb + _LightColor.rgb * diffuse) + _LightColor.rgb * glaze + rim, 1.0);
}
