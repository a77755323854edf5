@shader "Hidden/FluidSim"
// The stable-fluids solver, one full-screen pass per operation. Fields live in textures over the
// 0..1 fluid space; velocity is in texels of the simulation grid per second.
//
// Walls: the tank's four edges are solid. The velocity normal to a wall is zero in the edge
// texels (GRADIENT_SUBTRACT), the divergence sees a mirrored velocity across the wall, and
// pressure and every other field take the edge value outside (clamped sampling), so dye is
// neither pushed through a wall nor bounced back from beyond it.

@fragment
uniform vec4 texelSize;

// The passes that work on the simulation grid read their neighbours as whole texels: an exact
// fetch costs a quarter of a filtered one on a software rasteriser, and the neighbours sit on
// texel centres anyway. Outside the grid the edge texel repeats, as clamped sampling would give.
struct Stencil {
    ivec2 c, l, r, b, t; // this texel and its four neighbours
    bvec4 wall;          // left, right, bottom, top: the neighbour lies beyond a wall
};

Stencil stencil(sampler2D field) {
    ivec2 last = textureSize(field, 0) - 1;
    Stencil s;
    // The field has the target's size, so the texel drawn is the texel read.
    s.c = min(ivec2(gl_FragCoord.xy), last);
    s.l = ivec2(max(s.c.x - 1, 0), s.c.y);
    s.r = ivec2(min(s.c.x + 1, last.x), s.c.y);
    s.b = ivec2(s.c.x, max(s.c.y - 1, 0));
    s.t = ivec2(s.c.x, min(s.c.y + 1, last.y));
    s.wall = bvec4(s.c.x == 0, s.c.x == last.x, s.c.y == 0, s.c.y == last.y);
    return s;
}

@pass SPLAT
// Adds a blob at targetPoint. The splat is laid over the field as a premultiplied layer:
// out = color * w + base * (1 - color.a * w). A force (alpha 0) is thus added to the velocity,
// over a soft Gaussian; a paint colour (alpha > 0) covers the dye as a disc with an edge about
// one texel wide, so poured colour reads as exactly that colour and keeps a crisp boundary
// instead of a halo that fades through grey.
uniform sampler2D uTarget;
uniform float aspectRatio;
uniform vec4 targetPoint;
uniform vec4 color;
uniform float radius;
void main() {
    vec2 p = vUv - targetPoint.xy;
    p.x *= aspectRatio;
    float r = max(radius, 1e-5);
    float d2 = dot(p, p);
    float blob = exp(-d2 / (r * r));
    // The disc is the blob's half-height contour, r * sqrt(ln 2).
    float d = sqrt(d2);
    float edge = max(fwidth(d), 1e-6) * 0.75;
    float disc = 1.0 - smoothstep(r * 0.8326 - edge, r * 0.8326 + edge, d);
    float w = color.a > 0.0 ? disc : blob;
    vec4 base = texture(uTarget, vUv);
    fragColor = color * w + base * (1.0 - color.a * w);
}

@pass ADVECTION
// Semi-Lagrangian transport: fetch the field from where the flow brings it. `dissipation` is the
// share of the field kept per second, so the fade does not depend on the frame rate and 1 keeps
// it for ever; dt = 0 moves and fades nothing. The fetch is bilinear: a bicubic one keeps edges
// crisper but costs four times as much on a software rasteriser, which runs both sides of any
// branch; the dye's finer grid (it is advected at its own resolution) keeps its borders sharp.
uniform sampler2D uVelocity;
uniform sampler2D uSource;
uniform float dt;
uniform float dissipation;
void main() {
    vec2 from = vUv - dt * texture(uVelocity, vUv).xy * texelSize.xy;
    float kept = dt > 0.0 ? pow(clamp(dissipation, 0.0, 1.0), dt) : 1.0;
    fragColor = texture(uSource, from) * kept;
}

@pass DIVERGENCE
uniform sampler2D uVelocity;
void main() {
    Stencil s = stencil(uVelocity);
    float l = texelFetch(uVelocity, s.l, 0).x;
    float r = texelFetch(uVelocity, s.r, 0).x;
    float b = texelFetch(uVelocity, s.b, 0).y;
    float t = texelFetch(uVelocity, s.t, 0).y;
    // Beyond a wall the velocity is the mirror image, so no flow crosses it. At a wall the
    // clamped neighbour is this texel itself, so its mirror is the negated fetch.
    if (s.wall.x) l = -l;
    if (s.wall.y) r = -r;
    if (s.wall.z) b = -b;
    if (s.wall.w) t = -t;
    fragColor = vec4(0.5 * (r - l + t - b), 0.0, 0.0, 1.0);
}

@pass CURL
uniform sampler2D uVelocity;
void main() {
    Stencil s = stencil(uVelocity);
    float l = texelFetch(uVelocity, s.l, 0).y;
    float r = texelFetch(uVelocity, s.r, 0).y;
    float b = texelFetch(uVelocity, s.b, 0).x;
    float t = texelFetch(uVelocity, s.t, 0).x;
    fragColor = vec4(0.5 * ((r - l) - (t - b)), 0.0, 0.0, 1.0);
}

@pass VORTICITY
// Vorticity confinement: push along N × ω, where N points up the slope of |curl|, to give back
// the small swirls that the grid's numerical damping takes away.
uniform sampler2D uVelocity;
uniform sampler2D uCurl;
uniform float curl;
uniform float dt;
void main() {
    Stencil s = stencil(uCurl);
    float l = texelFetch(uCurl, s.l, 0).x;
    float r = texelFetch(uCurl, s.r, 0).x;
    float b = texelFetch(uCurl, s.b, 0).x;
    float t = texelFetch(uCurl, s.t, 0).x;
    float w = texelFetch(uCurl, s.c, 0).x;
    vec2 n = 0.5 * vec2(abs(r) - abs(l), abs(t) - abs(b));
    n /= length(n) + 1e-4;
    vec2 force = curl * w * vec2(n.y, -n.x);
    fragColor = vec4(texelFetch(uVelocity, s.c, 0).xy + force * dt, 0.0, 1.0);
}

@pass PRESSURE
// One Jacobi step of  ∇²p = ∇·v  on the texel grid. Beyond the walls the edge pressure repeats
// (no pressure gradient through a wall).
uniform sampler2D uPressure;
uniform sampler2D uDivergence;
void main() {
    Stencil s = stencil(uPressure);
    float l = texelFetch(uPressure, s.l, 0).x;
    float r = texelFetch(uPressure, s.r, 0).x;
    float b = texelFetch(uPressure, s.b, 0).x;
    float t = texelFetch(uPressure, s.t, 0).x;
    float div = texelFetch(uDivergence, s.c, 0).x;
    fragColor = vec4((l + r + b + t - div) * 0.25, 0.0, 0.0, 1.0);
}

@pass GRADIENT_SUBTRACT
uniform sampler2D uPressure;
uniform sampler2D uVelocity;
void main() {
    Stencil s = stencil(uPressure);
    float l = texelFetch(uPressure, s.l, 0).x;
    float r = texelFetch(uPressure, s.r, 0).x;
    float b = texelFetch(uPressure, s.b, 0).x;
    float t = texelFetch(uPressure, s.t, 0).x;
    vec2 v = texelFetch(uVelocity, s.c, 0).xy - 0.5 * vec2(r - l, t - b);
    // No flow into or out of a wall.
    if (s.wall.x || s.wall.y) v.x = 0.0;
    if (s.wall.z || s.wall.w) v.y = 0.0;
    fragColor = vec4(v, 0.0, 1.0);
}

@pass CLEAR
uniform sampler2D uTexture;
uniform float value;
void main() {
    fragColor = value * texture(uTexture, vUv);
}
