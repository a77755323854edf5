@shader "Pourtide/Paintable"
// A dyeable surface: the main texture is a premultiplied layer (the dye field) laid over the base
// colour by its alpha, under one directional light. An undyed place (alpha 0) shows the base
// colour, not black; an opaque texture shows as the usual colour × texture.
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
void main() {
    vNormal = _NormalMatrix * inNormal;
    vUv = inUv;
    gl_Position = _MatrixVP * (_ObjectToWorld * vec4(inPosition, 1.0));
}
@fragment
in vec3 vNormal;
in vec2 vUv;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec3 _LightDirection;
uniform vec4 _LightColor;
uniform vec4 _AmbientColor;
@pass FORWARD
void main() {
    vec4 layer = texture(_MainTex, vUv);
    vec3 base = _Color.rgb * (layer.rgb + (1.0 - clamp(layer.a, 0.0, 1.0)));
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, normalize(_LightDirection)), 0.0);
    // The light fills what the ambient leaves: a face turned to it shows its colour as it is, no
    // brighter, so a white inside keeps its shading instead of burning out to a flat disc.
    vec3 ambient = min(_AmbientColor.rgb, vec3(1.0));
    fragColor = vec4(base * (ambient + _LightColor.rgb * diffuse * (1.0 - ambient)), 1.0);
}
