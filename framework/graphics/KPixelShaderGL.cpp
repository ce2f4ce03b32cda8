// KPixelShaderGL: loading a fragment program from a file, its constants, and binding it.
#include "framework/graphics/KPixelShaderGL.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstring>
#include <vector>

#include "framework/graphics/shader_file.h"
#include "framework/window/KWindowGL.h"

namespace {

// Loads fragment-program text into one program object per shader and binds it for drawing. The
// OpenGL work is gated by this test, so without a capable current window and a current context the
// calls leave OpenGL alone. program_ links the methods: load sets it, free returns it to -1, and
// setConstant and makeCurrent do nothing for a shader that still holds -1.
bool fragmentPrograms() {
    KWindowGL* w = KWindowGL::getCurrentGLWindow();
    return w && w->hasPixelShaders() && wglGetCurrentContext();
}

}  // namespace

KPixelShaderGL::KPixelShaderGL() { shaders().append(this); }

KPixelShaderGL::~KPixelShaderGL() {
    free();
    shaders().remove(this);
}

KList<KPixelShaderGL>& KPixelShaderGL::shaders() {
    static auto* list = new KList<KPixelShaderGL>;   // outlives every static shader
    return *list;
}

// Without support the old program stays, while a failed read comes after free and leaves the
// shader empty. On success the new program is left bound but not enabled; makeCurrent does the
// enabling.
bool KPixelShaderGL::load(const char* path) {
    const KGLEntryPoints& e = g_glEntryPoints;
    if (!fragmentPrograms() || !e.genPrograms || !e.bindProgram || !e.programString) return false;
    free();
    std::vector<char> text;
    if (!readShaderFile(path, text, 1)) return false;   // the program text ends in a zero byte
    GLuint name = 0;
    e.genPrograms(1, &name);
    program_ = static_cast<std::int32_t>(name);
    e.bindProgram(GL_FRAGMENT_PROGRAM_ARB, name);
    // The program's own errors are not asked for: a broken program simply draws nothing useful.
    e.programString(GL_FRAGMENT_PROGRAM_ARB, GL_PROGRAM_FORMAT_ASCII_ARB, static_cast<GLsizei>(std::strlen(text.data())),
                    text.data());
    return true;
}

// program_ goes back to -1 even when no context is current to delete the name in, so a second call
// returns at once.
void KPixelShaderGL::free() {
    if (program_ == -1) return;
    const KGLEntryPoints& e = g_glEntryPoints;
    if (fragmentPrograms() && e.deletePrograms) {
        GLuint name = static_cast<GLuint>(program_);
        e.deletePrograms(1, &name);
    }
    program_ = -1;
}

// Local parameters belong to the program bound to the target, and nothing is bound here, so this
// shader must already be bound by load or makeCurrent.
void KPixelShaderGL::setConstant(std::int32_t index, const float* values) {
    const KGLEntryPoints& e = g_glEntryPoints;
    if (!values || program_ == -1 || index < 0 || !fragmentPrograms() || !e.programLocalParameter4f) return;
    e.programLocalParameter4f(GL_FRAGMENT_PROGRAM_ARB, static_cast<GLuint>(index), values[0], values[1], values[2],
                              values[3]);
}

void KPixelShaderGL::makeCurrent(KPixelShader* shader) {
    const KGLEntryPoints& e = g_glEntryPoints;
    if (!fragmentPrograms()) return;
    if (!shader) {
        glDisable(GL_FRAGMENT_PROGRAM_ARB);
        return;
    }
    auto* gl = dynamic_cast<KPixelShaderGL*>(shader);
    if (!gl || gl->program_ == -1 || !e.bindProgram) return;   // an empty shader changes nothing
    e.bindProgram(GL_FRAGMENT_PROGRAM_ARB, static_cast<GLuint>(gl->program_));
    glEnable(GL_FRAGMENT_PROGRAM_ARB);
}
