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

// The four neighbours of the current texel of the simulation grid.
vec2 leftOf(vec2 uv) { return uv - vec2(texelSize.x, 0.0); }
vec2 rightOf(vec2 uv) { return uv + vec2(texelSize.x, 0.0); }
vec2 belowOf(vec2 uv) { return uv - vec2(0.0, texelSize.y); }
vec2 aboveOf(vec2 uv) { return uv + vec2(0.0, texelSize.y); }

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
// it for ever; dt = 0 moves and fades nothing.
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
    vec2 c = texture(uVelocity, vUv).xy;
    vec2 lUv = leftOf(vUv), rUv = rightOf(vUv), bUv = belowOf(vUv), tUv = aboveOf(vUv);
    float l = texture(uVelocity, lUv).x;
    float r = texture(uVelocity, rUv).x;
    float b = texture(uVelocity, bUv).y;
    float t = texture(uVelocity, tUv).y;
    // Beyond a wall the velocity is the mirror image, so no flow crosses it.
    if (lUv.x < 0.0) l = -c.x;
    if (rUv.x > 1.0) r = -c.x;
    if (bUv.y < 0.0) b = -c.y;
    if (tUv.y > 1.0) t = -c.y;
    fragColor = vec4(0.5 * (r - l + t - b), 0.0, 0.0, 1.0);
}

@pass CURL
uniform sampler2D uVelocity;
void main() {
    float l = texture(uVelocity, leftOf(vUv)).y;
    float r = texture(uVelocity, rightOf(vUv)).y;
    float b = texture(uVelocity, belowOf(vUv)).x;
    float t = texture(uVelocity, aboveOf(vUv)).x;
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
    float l = texture(uCurl, leftOf(vUv)).x;
    float r = texture(uCurl, rightOf(vUv)).x;
    float b = texture(uCurl, belowOf(vUv)).x;
    float t = texture(uCurl, aboveOf(vUv)).x;
    float c = texture(uCurl, vUv).x;
    vec2 n = 0.5 * vec2(abs(r) - abs(l), abs(t) - abs(b));
    n /= length(n) + 1e-4;
    vec2 force = curl * c * vec2(n.y, -n.x);
    vec2 v = texture(uVelocity, vUv).xy + force * dt;
    fragColor = vec4(v, 0.0, 1.0);
}

@pass PRESSURE
// One Jacobi step of  ∇²p = ∇·v  on the texel grid. Clamped sampling repeats the edge pressure
// beyond the walls (no pressure gradient through a wall).
uniform sampler2D uPressure;
uniform sampler2D uDivergence;
void main() {
    float l = texture(uPressure, leftOf(vUv)).x;
    float r = texture(uPressure, rightOf(vUv)).x;
    float b = texture(uPressure, belowOf(vUv)).x;
    float t = texture(uPressure, aboveOf(vUv)).x;
    float div = texture(uDivergence, vUv).x;
    fragColor = vec4((l + r + b + t - div) * 0.25, 0.0, 0.0, 1.0);
}

@pass GRADIENT_SUBTRACT
uniform sampler2D uPressure;
uniform sampler2D uVelocity;
void main() {
    float l = texture(uPressure, leftOf(vUv)).x;
    float r = texture(uPressure, rightOf(vUv)).x;
    float b = texture(uPressure, belowOf(vUv)).x;
    float t = texture(uPressure, aboveOf(vUv)).x;
    vec2 v = texture(uVelocity, vUv).xy - 0.5 * vec2(r - l, t - b);
    // No flow into or out of a wall.
    if (leftOf(vUv).x < 0.0 || rightOf(vUv).x > 1.0) v.x = 0.0;
    if (belowOf(vUv).y < 0.0 || aboveOf(vUv).y > 1.0) v.y = 0.0;
    fragColor = vec4(v, 0.0, 1.0);
}

@pass CLEAR
uniform sampler2D uTexture;
uniform float value;
void main() {
    fragColor = value * texture(uTexture, vUv);
}
