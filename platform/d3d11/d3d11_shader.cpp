// Our shader "compiler": blobs, and D3DX11CompileFromFile over GLSL files. A file holds all the
// entry points of one effect in sections "#ifdef ENTRY_<name>", each with its own main(); the
// compiler defines the chosen entry's macro, VERTEX_SHADER or PIXEL_SHADER, and for vertex entries
// wraps main() so that positions leave in Direct3D's clip space (depth 0 to w) and land in
// targets whose rows run from the top.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/d3d11/d3d11_internal.h"
#include "platform/utf8.h"
#include "platform/win32/files.h"

namespace platform::d3d11 {

namespace {

// Owns the bytes it hands out, so a pointer from GetBufferPointer is good only while a reference
// to the blob is held.
class BlobImpl : public Counted<ID3D10Blob> {
public:
    explicit BlobImpl(std::string bytes) : bytes_(std::move(bytes)) {}
    void* GetBufferPointer() override { return bytes_.data(); }
    std::size_t GetBufferSize() override { return bytes_.size(); }

private:
    std::string bytes_;
};

void giveError(ID3D10Blob** errors, const std::string& text) {
    // The zero byte lets a caller print the buffer as a C string. GetBufferSize counts it too: a
    // 10-byte message gives a size of 11.
    if (errors) *errors = new BlobImpl(text + std::string(1, '\0'));
}

std::string utf8(const WCHAR* text) { return text ? platform::utf16ToUtf8(text) : std::string(); }

bool identifierChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The whole word, not a longer name that starts with it.
bool containsWord(const std::string& text, const std::string& word) {
    // The search resumes one character after a rejected hit. Looking for ENTRY_PS in "ENTRY_PS2
    // ENTRY_PS", the hit at 0 fails because '2' follows, and the one at 10 matches at the end of
    // the text.
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        const bool before = at == 0 || !identifierChar(text[at - 1]);
        const bool after = at + word.size() >= text.size() || !identifierChar(text[at + word.size()]);
        if (before && after) return true;
    }
    return false;
}

// Accepted names are pasted into #define lines, where a space or line break would change the macro
// or start another line.
bool validName(const char* name) {
    if (!name || !*name) return false;
    for (const char* c = name; *c; ++c)
        if (!identifierChar(*c)) return false;
    return true;
}

}  // namespace

}  // namespace platform::d3d11

using namespace platform::d3d11;

HRESULT D3DCreateBlob(std::size_t size, ID3D10Blob** blob) {
    if (!blob) return E_INVALIDARG;
    *blob = new BlobImpl(std::string(size, '\0'));
    return S_OK;
}

HRESULT D3DX11CompileFromFileA(LPCSTR file, const D3D10_SHADER_MACRO* defines, ID3D10Include*, LPCSTR entryPoint,
                               LPCSTR profile, UINT, UINT, ID3DX11ThreadPump*, ID3D10Blob** shader,
                               ID3D10Blob** errors, HRESULT* result) {
    // Each failure leaves through here, so *result and the return value agree. The caller owns the
    // error blob.
    auto fail = [&](HRESULT hr, const std::string& text) {
        giveError(errors, text);
        if (result) *result = hr;
        return hr;
    };
    // Cleared before any check, so a failed call leaves *shader null and a successful one leaves
    // *errors null.
    if (shader) *shader = nullptr;
    if (errors) *errors = nullptr;
    const std::string name = file ? file : "";
    if (!file || !shader) return fail(E_INVALIDARG, name + ": no file or no output given");
    if (!validName(entryPoint)) return fail(E_INVALIDARG, name + ": invalid entry point name");
    // Only the stage prefix counts: "vs_4_0" and "vs_5_0" both give "vs_". A null profile gives an
    // empty string and is refused below.
    const std::string kind = profile ? std::string(profile).substr(0, 3) : std::string();
    if (kind != "vs_" && kind != "ps_")
        return fail(E_INVALIDARG, name + ": unsupported profile '" + (profile ? profile : "") + "'");
    const bool vertex = kind == "vs_";

    FILE* f = platform::openFile(file, "rb");
    if (!f) return fail(D3D11_ERROR_FILE_NOT_FOUND, name + ": cannot open the shader file");
    std::string source;
    char chunk[4096];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) source.append(chunk, n);
    std::fclose(f);

    const std::string entryMacro = std::string("ENTRY_") + entryPoint;
    if (!containsWord(source, entryMacro))
        return fail(E_FAIL, name + ": entry point '" + entryPoint + "' not found");

    // GLSL wants #version ahead of everything but comments and white space, so it precedes the
    // macros and the file's text.
    std::string text = "#version 330 core\n";
    text += vertex ? "#define VERTEX_SHADER 1\n" : "#define PIXEL_SHADER 1\n";
    text += "#define " + entryMacro + " 1\n";
    // An entry with a null Name ends the array. Entries with an invalid name are skipped without
    // an error, and a null Definition defines an empty macro.
    for (const D3D10_SHADER_MACRO* d = defines; d && d->Name; ++d)
        if (validName(d->Name)) text += std::string("#define ") + d->Name + " " + (d->Definition ? d->Definition : "") + "\n";
    // Renames the file's main() so that the wrapper appended below can take that name and call it.
    if (vertex) text += "#define main d3d11_entry\n";
    // Restarts the numbering so that compile errors give the file's own lines, not lines shifted
    // by the defines. The closing line break keeps #undef on a line of its own.
    text += "#line 1\n" + source + "\n";
    // Depth 0 to w becomes OpenGL's -w to w: with w = 1, z = 0 gives -1, 0.25 gives -0.5 and 1
    // stays 1. #undef must come first, or the wrapper would be renamed as well.
    if (vertex)
        text +=
            "#undef main\n"
            "void main() {\n"
            "    d3d11_entry();\n"
            "    gl_Position.y = -gl_Position.y;\n"
            "    gl_Position.z = 2.0 * gl_Position.z - gl_Position.w;\n"
            "}\n";

    // With a device's context current the text is compiled now, so errors come back here.
    if (wglGetCurrentContext()) {
        std::string log;
        GLuint check = compileStage(vertex ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER, text, &log);
        if (!check) return fail(E_FAIL, name + "(" + entryPoint + "): " + log);
        // The shader object served only as a check; the blob carries the text, not a GL name.
        glDeleteShader(check);
    }
    *shader = new BlobImpl((vertex ? kVertexMarker : kPixelMarker) + text);
    if (result) *result = S_OK;
    return S_OK;
}

HRESULT D3DX11CompileFromFileW(const WCHAR* file, const D3D10_SHADER_MACRO* defines, ID3D10Include* include,
                               LPCSTR entryPoint, LPCSTR profile, UINT flags1, UINT flags2, ID3DX11ThreadPump* pump,
                               ID3D10Blob** shader, ID3D10Blob** errors, HRESULT* result) {
    // Kept in a local because the call below reads its characters. A null file is passed on as
    // null, so it fails as an invalid argument, not as a file that cannot be opened.
    std::string name = utf8(file);
    return D3DX11CompileFromFileA(file ? name.c_str() : nullptr, defines, include, entryPoint, profile, flags1, flags2,
                                  pump, shader, errors, result);
}
