#version 300 es
// Meshes in world space: position, normal, vertex colour and texture coordinates.
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_uv;

uniform mat4 u_model;
uniform mat4 u_viewProjection;
uniform mat3 u_normalMatrix;
uniform vec4 u_uvTransform;  // xy scale, zw offset (the material's texture scale and offset)

out vec4 v_color;
out vec2 v_uv;
out vec3 v_normal;
out vec3 v_world;

void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
  v_world = world.xyz;
  v_normal = u_normalMatrix * a_normal;
  v_color = a_color;
  v_uv = a_uv * u_uvTransform.xy + u_uvTransform.zw;
  gl_Position = u_viewProjection * world;
}
