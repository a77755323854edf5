@shader "Pourtide/SkyGradient"
// The sky behind everything: _Color1 at the bottom of the screen, _Color2 at the top.
@fragment
uniform vec4 _Color1;
uniform vec4 _Color2;
@pass SKY
void main() {
    fragColor = vec4(mix(_Color1.rgb, _Color2.rgb, smoothstep(0.0, 1.0, vUv.y)), 1.0);
}
