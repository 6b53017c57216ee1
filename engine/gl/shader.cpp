/*
 * Builds a GL program from two named built-in sources and owns it. The constructor compiles both
 * stages through Compile, links them, then looks up the uniform locations. program_ is assigned
 * only after a successful link, so each failure path leaves it 0, the value valid() tests for. A
 * move leaves 0 in the source object, so a program is deleted by one owner.
 */
#include "engine/gl/shader.h"

#include "engine/core/log.h"
#include "engine/gl/device.h"
#include "engine/gl/shader_sources.h"

#include <utility>

namespace engine::gl {

std::string_view ShaderSource(std::string_view name) {
  for (const ShaderFile& file : ShaderFiles())
    if (file.name == name) return file.source;
  return {};
}

namespace {

std::string InfoLog(GLuint object, bool program) {
  GLint length = 0;
  if (program) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // At least one byte is allocated even when GL reports no log; the loop below then strips that
  // zero and the result is empty. A log of "oops", a newline and the terminator has length 6 and
  // comes back as "oops".
  std::string text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
  if (program) glGetProgramInfoLog(object, length, nullptr, text.data());
  else glGetShaderInfoLog(object, length, nullptr, text.data());
  while (!text.empty() && (text.back() == '\0' || text.back() == '\n')) text.pop_back();
  return text;
}

GLuint Compile(GLenum stage, std::string_view file, bool es) {
  const std::string_view raw = ShaderSource(file);
  if (raw.empty()) {
    log::Error("gl: no shader named {0}", file);
    return 0;
  }
  const std::string source = PrepareShaderSource(raw, es);
  const GLchar* text = source.c_str();
  const GLint length = static_cast<GLint>(source.size());
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &text, &length);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    log::Error("gl: {0} does not compile: {1}", file, InfoLog(shader, false));
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(const Device& device, std::string_view vertexFile, std::string_view fragmentFile)
    : name_(std::string(vertexFile) + "+" + std::string(fragmentFile)) {
  const bool es = device.info().es;
  GLuint vertex = Compile(GL_VERTEX_SHADER, vertexFile, es);
  GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentFile, es);
  // Both stages are compiled before this test, so errors in both files are logged in one go. The
  // stage that did compile must be deleted here, as no program will own it.
  if (!vertex || !fragment) {
    if (vertex) glDeleteShader(vertex);
    if (fragment) glDeleteShader(fragment);
    return;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // Deleting an attached shader only marks it; GL frees it along with the program, so from here on
  // the program is the one object to clean up.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    log::Error("gl: {0} does not link: {1}", name_, InfoLog(program, true));
    glDeleteProgram(program);
    return;
  }
  program_ = program;
  auto at = [&](const char* uniform) { return glGetUniformLocation(program, uniform); };
  uniforms_.model = at("u_model");
  uniforms_.viewProjection = at("u_viewProjection");
  uniforms_.normalMatrix = at("u_normalMatrix");
  uniforms_.uvTransform = at("u_uvTransform");
  uniforms_.texture = at("u_texture");
  uniforms_.color = at("u_color");
  uniforms_.tint = at("u_tint");
  uniforms_.lightDirection = at("u_lightDirection");
  uniforms_.lightColor = at("u_lightColor");
  uniforms_.ambient = at("u_ambient");
  uniforms_.cameraPosition = at("u_cameraPosition");
  uniforms_.skyTop = at("u_skyTop");
  uniforms_.skyBottom = at("u_skyBottom");
  // glUniform1i writes to the program in use, so it has to be current first. The sampler's unit is
  // stored in the program, so setting it to 0 once is enough.
  glUseProgram(program);
  if (uniforms_.texture >= 0) glUniform1i(uniforms_.texture, 0);
}

ShaderProgram::~ShaderProgram() {
  if (program_) glDeleteProgram(program_);
}

ShaderProgram::ShaderProgram(ShaderProgram&& other) noexcept
    : program_(std::exchange(other.program_, 0)), uniforms_(other.uniforms_), name_(std::move(other.name_)) {}

ShaderProgram& ShaderProgram::operator=(ShaderProgram&& other) noexcept {
  if (this != &other) {
    if (program_) glDeleteProgram(program_);
    program_ = std::exchange(other.program_, 0);
    uniforms_ = other.uniforms_;
    name_ = std::move(other.name_);
  }
  return *this;
}

}  // namespace engine::gl
