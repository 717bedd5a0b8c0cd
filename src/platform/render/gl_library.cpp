// OpenGL ES, loaded with the first GL call on desktop Linux
// (CREAK_GL_ON_DEMAND, set by the build) rather than at start: the
// renderer's GL calls land here and go to the GL library, opened (dlopen)
// by the first of them, which only comes once a GL context exists. A run
// that draws nothing never loads it. Should it not load, calls do nothing
// and return zero (glGetUniformLocation -1, no location). Elsewhere
// (phones) GL is linked as usual and this file is empty.

#ifdef CREAK_GL_ON_DEMAND

#include <GLES3/gl3.h>

#include "platform/core/on_demand_library.h"

namespace {

// Holds the one library handle that every forwarder below shares. As a static inside a function it
// is constructed on the first call rather than at program start, which is what puts off the
// loading, and the language makes that first construction happen once even if several threads
// arrive together. A namespace-level object would be built at start in every run, including those
// that draw nothing.
platform::OnDemandLibrary& Gl() {
  static platform::OnDemandLibrary lib("libGLESv2.so.2", true);
  return lib;
}

}  // namespace

// An unresolved call does nothing and returns zero.
#define CREAK_GL_CALL(ret, name, params, args) \
  CREAK_FORWARD_CALL(Gl(), GL_APIENTRY, ret, name, params, args, 0)
// For functions without a result, so there is no fallback value to pass. Both params and args come
// wrapped in their own parentheses, which makes the preprocessor take each as a single macro
// argument despite the commas inside. The names in args must repeat those in params in the same
// order, since they are what is handed on to the library; a function without parameters is written
// with (void) and ().
#define CREAK_GL_VOID(name, params, args) CREAK_FORWARD_VOID(Gl(), GL_APIENTRY, name, params, args)

// Written out by hand because its fallback differs: CREAK_GL_CALL returns 0, and 0 is a valid
// uniform location, while -1 means that there is none. GL ignores a glUniform call on location -1,
// so callers can pass the result on without checking it. The C linkage and GL_APIENTRY must agree
// with the declaration in gl3.h, because callers are compiled against that header and find this
// definition by its plain name.
extern "C" GLint GL_APIENTRY glGetUniformLocation(GLuint program, const GLchar* name) {
  // The lookup runs on the first call only and its result is kept, so later calls cost a pointer
  // test and an indirect call. A null result is kept as well: a failed lookup is not tried again
  // during the run. Taking the type from the header's own declaration with decltype keeps the
  // pointer's signature in step with it.
  static const auto fn =
      reinterpret_cast<decltype(&glGetUniformLocation)>(Gl().Symbol("glGetUniformLocation"));
  return fn ? fn(program, name) : -1;
}

// One forwarder for each GL function that drawing code calls; a newly used function needs a line
// here, with the parameter types of gl3.h. The zero fallback fits GL's own conventions:
// glCreateShader and glCreateProgram return 0 for failure, glGetError returns 0 for GL_NO_ERROR,
// so loops that drain errors end, and 0 is not GL_FRAMEBUFFER_COMPLETE. Functions that answer
// through a pointer, such as glGenBuffers or glGetIntegerv, leave the caller's variable untouched
// when unresolved, so set it beforehand if it is read afterwards.
CREAK_GL_VOID(glActiveTexture, (GLenum texture), (texture))
CREAK_GL_VOID(glDrawBuffers, (GLsizei n, const GLenum* bufs), (n, bufs))
CREAK_GL_VOID(glFramebufferTextureLayer,
              (GLenum target, GLenum attachment, GLuint texture, GLint level, GLint layer),
              (target, attachment, texture, level, layer))
CREAK_GL_VOID(glPolygonOffset, (GLfloat factor, GLfloat units), (factor, units))
CREAK_GL_VOID(glReadBuffer, (GLenum src), (src))
CREAK_GL_VOID(glAttachShader, (GLuint program, GLuint shader), (program, shader))
CREAK_GL_VOID(glBindBuffer, (GLenum target, GLuint buffer), (target, buffer))
CREAK_GL_VOID(glBindFramebuffer, (GLenum target, GLuint framebuffer), (target, framebuffer))
CREAK_GL_VOID(glBindRenderbuffer, (GLenum target, GLuint renderbuffer), (target, renderbuffer))
CREAK_GL_VOID(glBindTexture, (GLenum target, GLuint texture), (target, texture))
CREAK_GL_VOID(glBindVertexArray, (GLuint array), (array))
CREAK_GL_VOID(glBlendFunc, (GLenum sfactor, GLenum dfactor), (sfactor, dfactor))
CREAK_GL_VOID(glBufferData, (GLenum target, GLsizeiptr size, const void* data, GLenum usage),
              (target, size, data, usage))
CREAK_GL_CALL(GLenum, glCheckFramebufferStatus, (GLenum target), (target))
CREAK_GL_VOID(glClear, (GLbitfield mask), (mask))
CREAK_GL_VOID(glClearColor, (GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha),
              (red, green, blue, alpha))
CREAK_GL_VOID(glCompileShader, (GLuint shader), (shader))
CREAK_GL_CALL(GLuint, glCreateProgram, (void), ())
CREAK_GL_CALL(GLuint, glCreateShader, (GLenum type), (type))
CREAK_GL_VOID(glCullFace, (GLenum mode), (mode))
CREAK_GL_VOID(glDeleteBuffers, (GLsizei n, const GLuint* buffers), (n, buffers))
CREAK_GL_VOID(glDeleteFramebuffers, (GLsizei n, const GLuint* framebuffers), (n, framebuffers))
CREAK_GL_VOID(glDeleteProgram, (GLuint program), (program))
CREAK_GL_VOID(glDeleteRenderbuffers, (GLsizei n, const GLuint* renderbuffers), (n, renderbuffers))
CREAK_GL_VOID(glDeleteShader, (GLuint shader), (shader))
CREAK_GL_VOID(glDeleteTextures, (GLsizei n, const GLuint* textures), (n, textures))
CREAK_GL_VOID(glDeleteVertexArrays, (GLsizei n, const GLuint* arrays), (n, arrays))
CREAK_GL_VOID(glDepthFunc, (GLenum func), (func))
CREAK_GL_VOID(glDepthMask, (GLboolean flag), (flag))
CREAK_GL_VOID(glDisable, (GLenum cap), (cap))
CREAK_GL_VOID(glDrawArrays, (GLenum mode, GLint first, GLsizei count), (mode, first, count))
CREAK_GL_VOID(glDrawElementsInstanced,
              (GLenum mode, GLsizei count, GLenum type, const void* indices, GLsizei instancecount),
              (mode, count, type, indices, instancecount))
CREAK_GL_VOID(glEnable, (GLenum cap), (cap))
CREAK_GL_VOID(glEnableVertexAttribArray, (GLuint index), (index))
CREAK_GL_VOID(glFinish, (void), ())
CREAK_GL_VOID(glFlush, (void), ())
CREAK_GL_VOID(glFramebufferRenderbuffer,
              (GLenum target, GLenum attachment, GLenum renderbuffertarget, GLuint renderbuffer),
              (target, attachment, renderbuffertarget, renderbuffer))
CREAK_GL_VOID(glFrontFace, (GLenum mode), (mode))
CREAK_GL_VOID(glGenBuffers, (GLsizei n, GLuint* buffers), (n, buffers))
CREAK_GL_VOID(glGenFramebuffers, (GLsizei n, GLuint* framebuffers), (n, framebuffers))
CREAK_GL_VOID(glGenRenderbuffers, (GLsizei n, GLuint* renderbuffers), (n, renderbuffers))
CREAK_GL_VOID(glGenTextures, (GLsizei n, GLuint* textures), (n, textures))
CREAK_GL_VOID(glGenVertexArrays, (GLsizei n, GLuint* arrays), (n, arrays))
CREAK_GL_VOID(glGenerateMipmap, (GLenum target), (target))
CREAK_GL_CALL(GLenum, glGetError, (void), ())
CREAK_GL_VOID(glGetIntegerv, (GLenum pname, GLint* data), (pname, data))
CREAK_GL_VOID(glGetProgramInfoLog, (GLuint program, GLsizei bufSize, GLsizei* length, GLchar* infoLog),
              (program, bufSize, length, infoLog))
CREAK_GL_VOID(glGetProgramiv, (GLuint program, GLenum pname, GLint* params), (program, pname, params))
CREAK_GL_VOID(glGetShaderInfoLog, (GLuint shader, GLsizei bufSize, GLsizei* length, GLchar* infoLog),
              (shader, bufSize, length, infoLog))
CREAK_GL_VOID(glGetShaderiv, (GLuint shader, GLenum pname, GLint* params), (shader, pname, params))
CREAK_GL_VOID(glLinkProgram, (GLuint program), (program))
CREAK_GL_VOID(glPixelStorei, (GLenum pname, GLint param), (pname, param))
CREAK_GL_VOID(glReadPixels,
              (GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, void* pixels),
              (x, y, width, height, format, type, pixels))
CREAK_GL_VOID(glRenderbufferStorage, (GLenum target, GLenum internalformat, GLsizei width, GLsizei height),
              (target, internalformat, width, height))
CREAK_GL_VOID(glShaderSource,
              (GLuint shader, GLsizei count, const GLchar* const* string, const GLint* length),
              (shader, count, string, length))
CREAK_GL_VOID(glTexImage2D,
              (GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height, GLint border,
               GLenum format, GLenum type, const void* pixels),
              (target, level, internalformat, width, height, border, format, type, pixels))
CREAK_GL_VOID(glTexImage3D,
              (GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height, GLsizei depth,
               GLint border, GLenum format, GLenum type, const void* pixels),
              (target, level, internalformat, width, height, depth, border, format, type, pixels))
CREAK_GL_VOID(glTexParameteri, (GLenum target, GLenum pname, GLint param), (target, pname, param))
CREAK_GL_VOID(glTexSubImage3D,
              (GLenum target, GLint level, GLint xoffset, GLint yoffset, GLint zoffset, GLsizei width,
               GLsizei height, GLsizei depth, GLenum format, GLenum type, const void* pixels),
              (target, level, xoffset, yoffset, zoffset, width, height, depth, format, type, pixels))
CREAK_GL_VOID(glUniform1f, (GLint location, GLfloat v0), (location, v0))
CREAK_GL_VOID(glUniform1i, (GLint location, GLint v0), (location, v0))
CREAK_GL_VOID(glUniform2f, (GLint location, GLfloat v0, GLfloat v1), (location, v0, v1))
CREAK_GL_VOID(glUniform3f, (GLint location, GLfloat v0, GLfloat v1, GLfloat v2), (location, v0, v1, v2))
CREAK_GL_VOID(glUniform4fv, (GLint location, GLsizei count, const GLfloat* value), (location, count, value))
CREAK_GL_VOID(glUniformMatrix4fv, (GLint location, GLsizei count, GLboolean transpose, const GLfloat* value),
              (location, count, transpose, value))
CREAK_GL_VOID(glUseProgram, (GLuint program), (program))
CREAK_GL_VOID(glVertexAttribDivisor, (GLuint index, GLuint divisor), (index, divisor))
CREAK_GL_VOID(glVertexAttribPointer,
              (GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride,
               const void* pointer),
              (index, size, type, normalized, stride, pointer))
CREAK_GL_VOID(glViewport, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height))

#endif  // CREAK_GL_ON_DEMAND
