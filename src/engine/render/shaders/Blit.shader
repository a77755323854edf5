@shader "Hidden/Blit"
// The copy of one texture into a target, stretched to fit.
@fragment
uniform sampler2D _MainTex;
@pass COPY
void main() {
    fragColor = texture(_MainTex, vUv);
}
