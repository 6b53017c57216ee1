#version 300 es
// Geometry built each frame (UI quads, sprites, lines, particles), already in the space that
// u_viewProjection expects, with the colour baked into each vertex.
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
layout(location = 2) in vec2 a_uv;

uniform mat4 u_viewProjection;

out vec4 v_color;
out vec2 v_uv;

void main() {
  v_color = a_color;
  v_uv = a_uv;
  gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
