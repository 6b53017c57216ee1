#version 300 es
// The "disabled" look: vertex colour × texture turned to its luminance, alpha kept.
precision mediump float;

in vec4 v_color;
in vec2 v_uv;

uniform sampler2D u_texture;

layout(location = 0) out vec4 o_color;

void main() {
  vec4 color = v_color * texture(u_texture, v_uv);
  float luminance = dot(color.rgb, vec3(0.299, 0.587, 0.114));
  o_color = vec4(vec3(luminance), color.a);
}
