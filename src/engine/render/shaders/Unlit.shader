@shader "Pourtide/Unlit"
// Main texture × colour, no light: the dye on the tank's surface shows exactly as it is.
@common
uniform mat4 _ObjectToWorld;
uniform mat4 _MatrixVP;
@vertex
layout(location = 0) in vec3 inPosition;
layout(location = 3) in vec2 inUv;
out vec2 vUv;
void main() {
    vUv = inUv;
    gl_Position = _MatrixVP * (_ObjectToWorld * vec4(inPosition, 1.0));
}
@fragment
in vec2 vUv;
uniform sampler2D _MainTex;
uniform vec4 _Color;
@pass FORWARD
void main() {
    vec4 c = _Color * texture(_MainTex, vUv);
    fragColor = vec4(c.rgb, 1.0);
}
