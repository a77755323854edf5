@shader "Hidden/UI"
// The UI's tinted, textured quads, positioned in window pixels (origin bottom left).
@common
uniform vec4 _ScreenSize; // window width and height in pixels
@vertex
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / _ScreenSize.xy * 2.0 - 1.0, 0.0, 1.0);
}
@fragment
uniform sampler2D _MainTex;
in vec2 vUv;
in vec4 vColor;
@pass DEFAULT
void main() {
    fragColor = texture(_MainTex, vUv) * vColor;
}
