@shader "Pourtide/TankSurface"
// The tank's liquid: the floor and the lining seen through the water (refracted, tinted by the
// path the light takes through it, lit by moving caustics), and the dye floating on top, a
// premultiplied layer laid over the water by its alpha. Where no paint floats, or a stir has
// opened the film, the water shows. The sky glints on the surface at grazing angles.
//
// The surface is the tank object's x-z plane at y = 0, its object only moved (not turned or
// scaled): the camera's local position is its world position less the object's.
@common
uniform mat4 _ObjectToWorld;
uniform mat4 _MatrixVP;
@vertex
layout(location = 0) in vec3 inPosition;
layout(location = 3) in vec2 inUv;
out vec2 vUv;
out vec3 vLocal;
void main() {
    vUv = inUv;
    vLocal = inPosition;
    gl_Position = _MatrixVP * (_ObjectToWorld * vec4(inPosition, 1.0));
}
@fragment
in vec2 vUv;
in vec3 vLocal;
uniform sampler2D _MainTex;   // the dye, premultiplied
uniform vec4 _WaterAbsorb;    // −ln of the light kept per unit of path through the water
uniform vec4 _DeepColor;      // what the water scatters back over a long path
uniform vec4 _FloorColor;
uniform vec4 _FloorLineColor;
uniform vec4 _LiningColor;    // the inner walls below the surface
uniform vec4 _SkyColor;       // reflected at grazing angles
uniform vec4 _Shape;          // half the inner width, corner radius, depth, floor tile size
uniform vec3 _CameraPosition;
uniform float _Time;
uniform vec3 _LightDirection;
uniform vec4 _LightColor;

// Signed distance to the tank's inner outline (a rounded square), negative inside.
float inner(vec2 p) {
    vec2 q = abs(p) - vec2(_Shape.x - _Shape.y);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - _Shape.y;
}

// Bright threads where light bent by the waves gathers on the floor.
float caustics(vec2 p, float t) {
    vec2 q = p * 3.2;
    float c = sin(q.x * 1.7 + t * 0.9 + sin(q.y * 1.3 + t * 0.7)) + sin(q.y * 2.1 - q.x * 0.6 - t * 0.8);
    c = 1.0 - abs(c * 0.5);
    return c * c;
}

@pass FORWARD
void main() {
    vec2 p = vLocal.xz;
    float edge = inner(p);
    if (edge > 0.0) discard; // under the rim of a rounder tank

    vec3 eye = _CameraPosition - _ObjectToWorld[3].xyz;
    vec3 v = normalize(vLocal - eye);
    vec2 ripple = vec2(sin(p.x * 7.0 + p.y * 2.0 + _Time * 1.3), cos(p.y * 6.0 - p.x * 3.0 + _Time * 1.7)) * 0.015;
    vec3 n = normalize(vec3(ripple.x, 1.0, ripple.y));
    vec3 r = refract(v, n, 1.0 / 1.33);
    float depth = _Shape.z;
    float run = depth / max(-r.y, 0.05); // the refracted ray's length down to the floor
    vec2 floorHit = p + r.xz * run;

    // Where the ray meets a wall before the floor, the outline's distance (nearly linear along
    // the ray) tells how far down: one secant step rather than a search, which a software
    // rasteriser would run for every pixel of a block.
    float beyond = inner(floorHit);
    float reach = beyond > 0.0 ? clamp(edge / (edge - beyond), 0.0, 1.0) : 1.0;
    vec2 hit = p + r.xz * run * reach;
    vec3 ground;
    if (beyond > 0.0) {
        ground = _LiningColor.rgb * mix(1.0, 0.72, reach);
    } else {
        vec2 cell = abs(fract(hit / _Shape.w) - 0.5);
        float w = fwidth(hit.x / _Shape.w) + 1e-4;
        float grout = smoothstep(0.5 - 0.04 - w, 0.5 - 0.04, max(cell.x, cell.y));
        ground = mix(_FloorColor.rgb, _FloorLineColor.rgb, grout);
        ground *= 0.86 + 0.22 * caustics(hit, _Time);
        ground *= mix(0.62, 1.0, smoothstep(0.0, 0.4, -beyond)); // the corners and the walls' foot are darker
    }
    vec3 kept = exp(-_WaterAbsorb.rgb * (run * reach));
    vec3 water = ground * kept + _DeepColor.rgb * (1.0 - kept);

    vec4 dye = texture(_MainTex, vUv);
    float cover = clamp(dye.a, 0.0, 1.0);
    vec3 l = _LightDirection; // unit length, from the renderer
    vec3 film = dye.rgb * (0.86 + 0.14 * max(dot(n, l), 0.0));
    vec3 colour = film + water * (1.0 - cover);

    float grazing = 1.0 - max(dot(-v, n), 0.0);
    float grazing2 = grazing * grazing;
    float fresnel = 0.02 + 0.98 * grazing2 * grazing2 * grazing;
    colour = mix(colour, _SkyColor.rgb, fresnel * 0.7);
    vec3 h = normalize(l - v);
    colour += _LightColor.rgb * pow(max(dot(n, h), 0.0), 140.0) * 0.45;
    colour *= mix(0.8, 1.0, smoothstep(0.0, 0.05, -edge)); // the meniscus in the wall's shade
    fragColor = vec4(colour, 1.0);
}
