#version 300 es
// The unlit colour lit by one directional light (Lambert) over an ambient term. A mesh without
// normals (all zero) is drawn unlit.
precision mediump float;

in vec4 v_color;
in vec2 v_uv;
in vec3 v_normal;
in vec3 v_world;

uniform sampler2D u_texture;
uniform vec4 u_color;
uniform vec4 u_tint;
uniform vec3 u_lightDirection;  // unit vector the light travels along
uniform vec3 u_lightColor;      // colour × intensity
uniform vec3 u_ambient;

layout(location = 0) out vec4 o_color;

void main() {
  vec4 base = v_color * u_color * u_tint * texture(u_texture, v_uv);
  vec3 lighting = vec3(1.0);
  float length_ = length(v_normal);
  if (length_ > 0.0001) {
    float diffuse = max(dot(v_normal / length_, -u_lightDirection), 0.0);
    lighting = u_ambient + u_lightColor * diffuse;
  }
  o_color = vec4(base.rgb * lighting, base.a);
}
