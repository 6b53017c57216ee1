#version 300 es
// Vertex colour × material colour × tint × texture.
precision mediump float;

in vec4 v_color;
in vec2 v_uv;
in vec3 v_normal;
in vec3 v_world;

uniform sampler2D u_texture;
uniform vec4 u_color;
uniform vec4 u_tint;

layout(location = 0) out vec4 o_color;

void main() {
  o_color = v_color * u_color * u_tint * texture(u_texture, v_uv);
}
