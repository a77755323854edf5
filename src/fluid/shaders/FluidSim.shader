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

// The PRESSURE pass's Jacobi step, on `pressure` times `scale`.
float jacobiStep(sampler2D pressure, sampler2D divergence, float scale) {
    Stencil s = stencil(pressure);
    float l = scale * texelFetch(pressure, s.l, 0).x;
    float r = scale * texelFetch(pressure, s.r, 0).x;
    float b = scale * texelFetch(pressure, s.b, 0).x;
    float t = scale * texelFetch(pressure, s.t, 0).x;
    float div = texelFetch(divergence, s.c, 0).x;
    return (l + r + b + t - div) * 0.25;
}

// ---- multigrid (RESTRICT, PROLONG and their _FIRST_STEP forms; SPECTRUM and SOLVE)
// The largest coarsest grid (PressureMultigrid::COARSEST_SIDE): the exact solve's row of cosines.
const int COARSEST = 16;

// The pressure guess a multigrid pass starts from. A grid's first Jacobi step from a zero guess is
// −rhs / 4 (the PRESSURE pass with all neighbours 0): the _FIRST_STEP passes compute it where they
// read it instead of drawing it first, one pass fewer per coarse grid and cycle, to the same
// values. Otherwise the guess is `pressure`, a 1 × 1 black one standing for a zero guess.
float guessAt(sampler2D pressure, sampler2D rhs, ivec2 at, ivec2 last, bool firstStep) {
    ivec2 clamped = clamp(at, ivec2(0), last);
    if (firstStep) return -0.25 * texelFetch(rhs, clamped, 0).x;
    return texelFetch(pressure, min(clamped, textureSize(pressure, 0) - 1), 0).x;
}

// RESTRICT: the residual of the pressure equation (the PRESSURE pass's  Σ neighbours − 4p = div)
// on the fine grid, summed over the fine texels under each coarse one. The sum, not the mean: a
// coarse texel is twice as wide and the equation in texel units carries the square of the width,
// so the coarse grid's equation keeps the PRESSURE pass's form and that pass smooths it. A coarse
// texel past the edge of an odd-sized fine grid sums the children that exist.
float restricted(sampler2D pressure, sampler2D rhs, bool firstStep) {
    ivec2 last = textureSize(rhs, 0) - 1;
    ivec2 first = 2 * ivec2(gl_FragCoord.xy);
    // The 4 × 4 fine texels around the four children, corners unused: twelve fetches, where the
    // children's own stencils would take twenty.
    float p[16];
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i)
            p[i + 4 * j] = (i == 0 || i == 3) && (j == 0 || j == 3) ? 0.0
                                                                    : guessAt(pressure, rhs, first + ivec2(i - 1, j - 1), last, firstStep);
    float sum = 0.0;
    for (int j = 1; j <= 2; ++j)
        for (int i = 1; i <= 2; ++i) {
            ivec2 f = first + ivec2(i - 1, j - 1);
            if (f.x > last.x || f.y > last.y) continue;
            float around = p[i - 1 + 4 * j] + p[i + 1 + 4 * j] + p[i + 4 * (j - 1)] + p[i + 4 * (j + 1)];
            sum += texelFetch(rhs, f, 0).x - (around - 4.0 * p[i + 4 * j]);
        }
    return sum;
}

// PROLONG: adds the coarse grid's correction to the pressure, interpolated bilinearly between the
// coarse texel centres (the edge texel repeats beyond a wall), and runs one Jacobi step of the
// PRESSURE pass on the sum: one pass where two would each wait for the whole grid. The correction
// is 32-bit float, which GLES 3.0 cannot filter, so the interpolation is done here, for the texel
// and its four neighbours at once from the 3 × 3 coarse texels around them (nine fetches where
// five bilinear ones take twenty).
// Coarse texel i covers fine texels 2i and 2i + 1, so fine texel f sits at coarse f / 2 − ¼:
// the weights of coarse texels i − 1, i, i + 1 (i = f / 2 rounded down) for f + d, by f's parity.
vec3 prolongWeights(int parity, int d) {
    int k = d + parity;
    return k < 0 ? vec3(0.75, 0.25, 0.0) : k == 0 ? vec3(0.25, 0.75, 0.0) : k == 1 ? vec3(0.0, 0.75, 0.25) : vec3(0.0, 0.25, 0.75);
}
float prolonged(sampler2D pressure, sampler2D correction, sampler2D rhs, bool firstStep) {
    ivec2 last = textureSize(rhs, 0) - 1;
    ivec2 coarseLast = textureSize(correction, 0) - 1;
    ivec2 c = ivec2(gl_FragCoord.xy);
    ivec2 base = c / 2 - 1;
    ivec2 parity = c - 2 * (c / 2);
    vec3 wl = prolongWeights(parity.x, -1), wc = prolongWeights(parity.x, 0), wr = prolongWeights(parity.x, 1);
    vec3 centreRow, leftRow, rightRow; // each coarse row interpolated at x − 1, x, x + 1
    for (int j = 0; j < 3; ++j) {
        int y = clamp(base.y + j, 0, coarseLast.y);
        vec3 row = vec3(texelFetch(correction, ivec2(clamp(base.x, 0, coarseLast.x), y), 0).x,
                        texelFetch(correction, ivec2(clamp(base.x + 1, 0, coarseLast.x), y), 0).x,
                        texelFetch(correction, ivec2(clamp(base.x + 2, 0, coarseLast.x), y), 0).x);
        leftRow[j] = dot(wl, row);
        centreRow[j] = dot(wc, row);
        rightRow[j] = dot(wr, row);
    }
    vec3 wb = prolongWeights(parity.y, -1), wm = prolongWeights(parity.y, 0), wt = prolongWeights(parity.y, 1);
    float centre = guessAt(pressure, rhs, c, last, firstStep) + dot(wm, centreRow);
    // Beyond a wall the neighbour is the texel itself, as the PRESSURE pass has it.
    float left = c.x > 0 ? guessAt(pressure, rhs, c - ivec2(1, 0), last, firstStep) + dot(wm, leftRow) : centre;
    float right = c.x < last.x ? guessAt(pressure, rhs, c + ivec2(1, 0), last, firstStep) + dot(wm, rightRow) : centre;
    float bottom = c.y > 0 ? guessAt(pressure, rhs, c - ivec2(0, 1), last, firstStep) + dot(wb, centreRow) : centre;
    float top = c.y < last.y ? guessAt(pressure, rhs, c + ivec2(0, 1), last, firstStep) + dot(wt, centreRow) : centre;
    return (left + right + bottom + top - texelFetch(rhs, c, 0).x) * 0.25;
}

@pass SPLAT
// A blob at targetPoint, blended onto the field in place (FluidSimulation::splat): no copy of the
// field is read or drawn. A force (alpha 0) is added to the velocity over a soft Gaussian, cut off
// where it falls below 2^-11 of its peak (d² > 11 ln 2 · r²): less than a half float at the peak's
// size resolves, and the cut gives the blob an edge, so the solver draws the splat over its
// bounding square only (SPLAT_REACH in FluidSimulation.cpp). A paint colour (alpha > 0) is a layer
// over the dye covering a·w, w a disc with an edge about one texel wide, whose own alpha the
// blend supplies: out = color·a·w + base·(1 − a·w). Poured colour thus reads as exactly that
// colour, keeps a crisp boundary instead of a halo that fades through grey, and the dye stays
// within the range of the colours poured into it however often the same spot is poured.
uniform float aspectRatio;
uniform vec4 targetPoint;
uniform vec4 color;
uniform float radius;
void main() {
    vec2 p = vUv - targetPoint.xy;
    p.x *= aspectRatio;
    float r = max(radius, 1e-5);
    float d2 = dot(p, p);
    float blob = d2 < 7.6246 * r * r ? exp(-d2 / (r * r)) : 0.0;
    // The disc is the blob's half-height contour, r * sqrt(ln 2).
    float d = sqrt(d2);
    float edge = max(fwidth(d), 1e-6) * 0.75;
    float disc = 1.0 - smoothstep(r * 0.8326 - edge, r * 0.8326 + edge, d);
    if (color.a > 0.0) {
        float cover = min(color.a, 1.0) * disc;
        fragColor = vec4(color.rgb * cover, cover);
    } else {
        fragColor = color * blob;
    }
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
void main() { fragColor = vec4(jacobiStep(uPressure, uDivergence, 1.0), 0.0, 0.0, 1.0); }

@pass PRESSURE_SCALED
// The multigrid's first step: PRESSURE on uPressure times `value`, the step's CLEAR folded in,
// to the same values as the two passes.
uniform sampler2D uPressure;
uniform sampler2D uDivergence;
uniform float value;
void main() { fragColor = vec4(jacobiStep(uPressure, uDivergence, value), 0.0, 0.0, 1.0); }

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

@pass RESTRICT
uniform sampler2D uPressure;
uniform sampler2D uDivergence;
void main() { fragColor = vec4(restricted(uPressure, uDivergence, false), 0.0, 0.0, 1.0); }

@pass RESTRICT_FIRST_STEP
// RESTRICT of the first Jacobi step from a zero guess, which is not drawn.
uniform sampler2D uPressure;
uniform sampler2D uDivergence;
void main() { fragColor = vec4(restricted(uPressure, uDivergence, true), 0.0, 0.0, 1.0); }

@pass PROLONG
uniform sampler2D uPressure;
uniform sampler2D uCorrection;
uniform sampler2D uDivergence;
void main() { fragColor = vec4(prolonged(uPressure, uCorrection, uDivergence, false), 0.0, 0.0, 1.0); }

@pass PROLONG_FIRST_STEP
// PROLONG onto the first Jacobi step from a zero guess, which is not drawn.
uniform sampler2D uPressure;
uniform sampler2D uCorrection;
uniform sampler2D uDivergence;
void main() { fragColor = vec4(prolonged(uPressure, uCorrection, uDivergence, true), 0.0, 0.0, 1.0); }

@pass SPECTRUM
// Multigrid, coarsest grid: the pressure's cosine coefficients, solved. uDivergence's type-II DCT
// (of the whole grid) divided by the eigenvalues 2 cos(πk/n) + 2 cos(πl/n) − 4 of the PRESSURE
// pass's equation and by the modes' squared norms. Cosines cos(πk(i + ½)/n) are the modes of that
// equation with walls, so this and SOLVE solve it exactly in two passes, where Jacobi passes would
// need hundreds. Each texel sums the whole grid, which stays cheap on the coarsest grid only; the
// sums run in rows, each row's cosines worked out once (one thread draws a grid this small).
// The constant mode is dropped: with walls all round, pressure is defined up to a constant, which
// moves nothing.
uniform sampler2D uDivergence;
void main() {
    ivec2 n = textureSize(uDivergence, 0);
    ivec2 k = ivec2(gl_FragCoord.xy);
    vec2 w = 3.14159265 * vec2(k) / vec2(n);
    float across[COARSEST];
    for (int i = 0; i < COARSEST; ++i) across[i] = cos(w.x * (float(i) + 0.5));
    float sum = 0.0;
    for (int j = 0; j < n.y; ++j) {
        float row = 0.0;
        for (int i = 0; i < COARSEST; ++i)
            if (i < n.x) row += across[i] * texelFetch(uDivergence, ivec2(i, j), 0).x;
        sum += cos(w.y * (float(j) + 0.5)) * row;
    }
    float eigen = 2.0 * cos(w.x) + 2.0 * cos(w.y) - 4.0;
    // The modes' squared norms: n for the constant cosine, n / 2 for the others, per axis.
    float norm = (k.x == 0 ? float(n.x) : 0.5 * float(n.x)) * (k.y == 0 ? float(n.y) : 0.5 * float(n.y));
    fragColor = vec4(k.x == 0 && k.y == 0 ? 0.0 : sum / (eigen * norm), 0.0, 0.0, 1.0);
}

@pass SOLVE
// Multigrid, coarsest grid: the pressure whose solved cosine coefficients (SPECTRUM) are
// uSpectrum, summed in rows as there.
uniform sampler2D uSpectrum;
void main() {
    ivec2 n = textureSize(uSpectrum, 0);
    vec2 at = gl_FragCoord.xy; // texel centre, i + ½
    vec2 angle = 3.14159265 / vec2(n);
    float across[COARSEST];
    for (int k = 0; k < COARSEST; ++k) across[k] = cos(angle.x * float(k) * at.x);
    float sum = 0.0;
    for (int l = 0; l < n.y; ++l) {
        float row = 0.0;
        for (int k = 0; k < COARSEST; ++k)
            if (k < n.x) row += across[k] * texelFetch(uSpectrum, ivec2(k, l), 0).x;
        sum += cos(angle.y * float(l) * at.y) * row;
    }
    fragColor = vec4(sum, 0.0, 0.0, 1.0);
}
