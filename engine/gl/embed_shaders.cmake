# Writes OUT: a C++ file holding every shader in SHADERS (a ;-list of paths) as a raw string,
# so the renderer carries its shaders inside the binary on every platform.
set(entries "")
foreach(shader ${SHADERS})
  get_filename_component(name ${shader} NAME)
  file(READ ${shader} text)
  string(APPEND entries "    {\"${name}\", R\"glsl(${text})glsl\"},\n")
endforeach()
set(body "// Generated from engine/gl/shaders by embed_shaders.cmake; do not edit.\n")
string(APPEND body "#include \"engine/gl/shader_sources.h\"\n\nnamespace engine::gl {\nnamespace {\n\n")
string(APPEND body "const ShaderFile kFiles[] = {\n${entries}};\n\n}  // namespace\n\n")
string(APPEND body "std::span<const ShaderFile> ShaderFiles() { return kFiles; }\n\n}  // namespace engine::gl\n")
file(WRITE ${OUT}.tmp "${body}")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
