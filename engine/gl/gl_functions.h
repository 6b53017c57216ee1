// GlFunctions: the desktop OpenGL functions the engine calls, as a table of our own, filled
// through the context's own lookup (SDL_GL_GetProcAddress) once a context is current.
//
// Why not a loader library: a linked loader is mapped and relocated at exec in every run,
// headless ones included, which never touch GL. The driver itself is opened by SDL when the
// window makes its context. Types and enums come from the Khronos header <GL/glcorearb.h>,
// which declares no functions; each gl* name below is a macro that calls through the table,
// so the renderer's code reads as plain GL.
//
// Contract: main thread. LoadGlFunctions runs right after a context is made current (Window::Open
// does it; code that makes a context of its own calls it too) and before the first GL call; load
// again after making another context current. A function the driver lacks fails the load, with a
// one-line reason naming every missing function, and leaves the table as it was. GLX hands out
// an entry point for any name, so only an EGL driver can report one missing: the list keeps to
// functions that OpenGL ES 3.0 and OpenGL 3.3 core both have, the two contexts the window takes.
// The browser build does not use this file: it links WebGL 2 through <GLES3/gl3.h> (gl_api.h).
#pragma once

#include <GL/glcorearb.h>

#include <string>

namespace engine::gl {

// Every GL function the engine, its tests and benchmarks call, once: X(PFN name part, name
// without the gl prefix). A call to one not listed here does not compile.
#define LONGSHOT_GL_FUNCTIONS(X) \
  X(ACTIVETEXTURE, ActiveTexture)                     \
  X(ATTACHSHADER, AttachShader)                       \
  X(BINDBUFFER, BindBuffer)                           \
  X(BINDFRAMEBUFFER, BindFramebuffer)                 \
  X(BINDRENDERBUFFER, BindRenderbuffer)               \
  X(BINDTEXTURE, BindTexture)                         \
  X(BINDVERTEXARRAY, BindVertexArray)                 \
  X(BLENDFUNC, BlendFunc)                             \
  X(BLENDFUNCSEPARATE, BlendFuncSeparate)             \
  X(BLITFRAMEBUFFER, BlitFramebuffer)                 \
  X(BUFFERDATA, BufferData)                           \
  X(BUFFERSUBDATA, BufferSubData)                     \
  X(CHECKFRAMEBUFFERSTATUS, CheckFramebufferStatus)   \
  X(CLEAR, Clear)                                     \
  X(CLEARBUFFERFV, ClearBufferfv)                     \
  X(CLEARCOLOR, ClearColor)                           \
  X(COMPILESHADER, CompileShader)                     \
  X(CREATEPROGRAM, CreateProgram)                     \
  X(CREATESHADER, CreateShader)                       \
  X(CULLFACE, CullFace)                               \
  X(DELETEBUFFERS, DeleteBuffers)                     \
  X(DELETEFRAMEBUFFERS, DeleteFramebuffers)           \
  X(DELETEPROGRAM, DeleteProgram)                     \
  X(DELETERENDERBUFFERS, DeleteRenderbuffers)         \
  X(DELETESHADER, DeleteShader)                       \
  X(DELETETEXTURES, DeleteTextures)                   \
  X(DELETEVERTEXARRAYS, DeleteVertexArrays)           \
  X(DEPTHFUNC, DepthFunc)                             \
  X(DEPTHMASK, DepthMask)                             \
  X(DISABLE, Disable)                                 \
  X(DRAWELEMENTS, DrawElements)                       \
  X(ENABLE, Enable)                                   \
  X(ENABLEVERTEXATTRIBARRAY, EnableVertexAttribArray) \
  X(FINISH, Finish)                                   \
  X(FRAMEBUFFERRENDERBUFFER, FramebufferRenderbuffer) \
  X(FRAMEBUFFERTEXTURE2D, FramebufferTexture2D)       \
  X(FRONTFACE, FrontFace)                             \
  X(GENBUFFERS, GenBuffers)                           \
  X(GENFRAMEBUFFERS, GenFramebuffers)                 \
  X(GENRENDERBUFFERS, GenRenderbuffers)               \
  X(GENTEXTURES, GenTextures)                         \
  X(GENVERTEXARRAYS, GenVertexArrays)                 \
  X(GENERATEMIPMAP, GenerateMipmap)                   \
  X(GETINTEGERV, GetIntegerv)                         \
  X(GETPROGRAMINFOLOG, GetProgramInfoLog)             \
  X(GETPROGRAMIV, GetProgramiv)                       \
  X(GETSHADERINFOLOG, GetShaderInfoLog)               \
  X(GETSHADERIV, GetShaderiv)                         \
  X(GETSTRING, GetString)                             \
  X(GETUNIFORMLOCATION, GetUniformLocation)           \
  X(LINKPROGRAM, LinkProgram)                         \
  X(PIXELSTOREI, PixelStorei)                         \
  X(READPIXELS, ReadPixels)                           \
  X(RENDERBUFFERSTORAGE, RenderbufferStorage)         \
  X(SCISSOR, Scissor)                                 \
  X(SHADERSOURCE, ShaderSource)                       \
  X(TEXIMAGE2D, TexImage2D)                           \
  X(TEXPARAMETERI, TexParameteri)                     \
  X(TEXSUBIMAGE2D, TexSubImage2D)                     \
  X(UNIFORM1I, Uniform1i)                             \
  X(UNIFORM3FV, Uniform3fv)                           \
  X(UNIFORM4F, Uniform4f)                             \
  X(UNIFORMMATRIX3FV, UniformMatrix3fv)               \
  X(UNIFORMMATRIX4FV, UniformMatrix4fv)               \
  X(USEPROGRAM, UseProgram)                           \
  X(VERTEXATTRIBPOINTER, VertexAttribPointer)         \
  X(VIEWPORT, Viewport)

struct GlFunctions {
#define LONGSHOT_GL_SLOT(upper, name) PFNGL##upper##PROC name = nullptr;
  LONGSHOT_GL_FUNCTIONS(LONGSHOT_GL_SLOT)
#undef LONGSHOT_GL_SLOT
};

// Looks a function up by its full name ("glClear"); null when the driver has none.
using GlProcLookup = void* (*)(const char* name);

// Resolves the functions of the current context into the table the gl* calls go through.
// False, with `why` naming the missing functions in one line, when any lookup returns null;
// the table is then left unchanged.
bool LoadGlFunctions(GlProcLookup lookup, std::string& why);

// The table the gl* macros call through.
extern GlFunctions activeGl;

}  // namespace engine::gl

#define glActiveTexture ::engine::gl::activeGl.ActiveTexture
#define glAttachShader ::engine::gl::activeGl.AttachShader
#define glBindBuffer ::engine::gl::activeGl.BindBuffer
#define glBindFramebuffer ::engine::gl::activeGl.BindFramebuffer
#define glBindRenderbuffer ::engine::gl::activeGl.BindRenderbuffer
#define glBindTexture ::engine::gl::activeGl.BindTexture
#define glBindVertexArray ::engine::gl::activeGl.BindVertexArray
#define glBlendFunc ::engine::gl::activeGl.BlendFunc
#define glBlendFuncSeparate ::engine::gl::activeGl.BlendFuncSeparate
#define glBlitFramebuffer ::engine::gl::activeGl.BlitFramebuffer
#define glBufferData ::engine::gl::activeGl.BufferData
#define glBufferSubData ::engine::gl::activeGl.BufferSubData
#define glCheckFramebufferStatus ::engine::gl::activeGl.CheckFramebufferStatus
#define glClear ::engine::gl::activeGl.Clear
#define glClearBufferfv ::engine::gl::activeGl.ClearBufferfv
#define glClearColor ::engine::gl::activeGl.ClearColor
#define glCompileShader ::engine::gl::activeGl.CompileShader
#define glCreateProgram ::engine::gl::activeGl.CreateProgram
#define glCreateShader ::engine::gl::activeGl.CreateShader
#define glCullFace ::engine::gl::activeGl.CullFace
#define glDeleteBuffers ::engine::gl::activeGl.DeleteBuffers
#define glDeleteFramebuffers ::engine::gl::activeGl.DeleteFramebuffers
#define glDeleteProgram ::engine::gl::activeGl.DeleteProgram
#define glDeleteRenderbuffers ::engine::gl::activeGl.DeleteRenderbuffers
#define glDeleteShader ::engine::gl::activeGl.DeleteShader
#define glDeleteTextures ::engine::gl::activeGl.DeleteTextures
#define glDeleteVertexArrays ::engine::gl::activeGl.DeleteVertexArrays
#define glDepthFunc ::engine::gl::activeGl.DepthFunc
#define glDepthMask ::engine::gl::activeGl.DepthMask
#define glDisable ::engine::gl::activeGl.Disable
#define glDrawElements ::engine::gl::activeGl.DrawElements
#define glEnable ::engine::gl::activeGl.Enable
#define glEnableVertexAttribArray ::engine::gl::activeGl.EnableVertexAttribArray
#define glFinish ::engine::gl::activeGl.Finish
#define glFramebufferRenderbuffer ::engine::gl::activeGl.FramebufferRenderbuffer
#define glFramebufferTexture2D ::engine::gl::activeGl.FramebufferTexture2D
#define glFrontFace ::engine::gl::activeGl.FrontFace
#define glGenBuffers ::engine::gl::activeGl.GenBuffers
#define glGenFramebuffers ::engine::gl::activeGl.GenFramebuffers
#define glGenRenderbuffers ::engine::gl::activeGl.GenRenderbuffers
#define glGenTextures ::engine::gl::activeGl.GenTextures
#define glGenVertexArrays ::engine::gl::activeGl.GenVertexArrays
#define glGenerateMipmap ::engine::gl::activeGl.GenerateMipmap
#define glGetIntegerv ::engine::gl::activeGl.GetIntegerv
#define glGetProgramInfoLog ::engine::gl::activeGl.GetProgramInfoLog
#define glGetProgramiv ::engine::gl::activeGl.GetProgramiv
#define glGetShaderInfoLog ::engine::gl::activeGl.GetShaderInfoLog
#define glGetShaderiv ::engine::gl::activeGl.GetShaderiv
#define glGetString ::engine::gl::activeGl.GetString
#define glGetUniformLocation ::engine::gl::activeGl.GetUniformLocation
#define glLinkProgram ::engine::gl::activeGl.LinkProgram
#define glPixelStorei ::engine::gl::activeGl.PixelStorei
#define glReadPixels ::engine::gl::activeGl.ReadPixels
#define glRenderbufferStorage ::engine::gl::activeGl.RenderbufferStorage
#define glScissor ::engine::gl::activeGl.Scissor
#define glShaderSource ::engine::gl::activeGl.ShaderSource
#define glTexImage2D ::engine::gl::activeGl.TexImage2D
#define glTexParameteri ::engine::gl::activeGl.TexParameteri
#define glTexSubImage2D ::engine::gl::activeGl.TexSubImage2D
#define glUniform1i ::engine::gl::activeGl.Uniform1i
#define glUniform3fv ::engine::gl::activeGl.Uniform3fv
#define glUniform4f ::engine::gl::activeGl.Uniform4f
#define glUniformMatrix3fv ::engine::gl::activeGl.UniformMatrix3fv
#define glUniformMatrix4fv ::engine::gl::activeGl.UniformMatrix4fv
#define glUseProgram ::engine::gl::activeGl.UseProgram
#define glVertexAttribPointer ::engine::gl::activeGl.VertexAttribPointer
#define glViewport ::engine::gl::activeGl.Viewport
