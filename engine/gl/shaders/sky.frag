#version 300 es
// A vertical gradient by the direction from the camera: bottom colour below the horizon
// blending to the top colour straight up.
precision mediump float;

in vec4 v_color;
in vec2 v_uv;
in vec3 v_normal;
in vec3 v_world;

uniform vec3 u_cameraPosition;
uniform vec4 u_skyTop;
uniform vec4 u_skyBottom;

layout(location = 0) out vec4 o_color;

void main() {
  vec3 direction = normalize(v_world - u_cameraPosition);
  float t = smoothstep(-0.1, 0.6, direction.y);
  o_color = mix(u_skyBottom, u_skyTop, t);
}
