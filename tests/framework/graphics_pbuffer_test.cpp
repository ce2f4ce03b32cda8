// Pbuffers of the WGL layer, emulated inside the window's context: pixel formats, drawing into a
// pbuffer through its own context, binding its colour buffer to a texture, and a pbuffer that
// outlives the context it was made in.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/win32/gl.h"
#include "window_test_support.h"

namespace {

// Holds the WGL extension functions, which are looked up by name at run time. SetUp fills a fresh
// table for each test once the window's context is current, and an entry whose lookup fails stays
// null. Tests then go through a fixed round: make a pbuffer, clear it through a context of its
// own, switch back to the window's context, bind the pbuffer to a texture and read the texels.
struct Calls {
    PFNWGLCHOOSEPIXELFORMATARBPROC choose = nullptr;
    PFNWGLCREATEPBUFFERARBPROC create = nullptr;
    PFNWGLGETPBUFFERDCARBPROC getDC = nullptr;
    PFNWGLRELEASEPBUFFERDCARBPROC releaseDC = nullptr;
    PFNWGLDESTROYPBUFFERARBPROC destroy = nullptr;
    PFNWGLQUERYPBUFFERARBPROC query = nullptr;
    PFNWGLBINDTEXIMAGEARBPROC bind = nullptr;
    PFNWGLRELEASETEXIMAGEARBPROC release = nullptr;
};

// T is deduced from the field passed in, so the cast fits that field's signature. The compiler
// cannot check the name against the field, so the two must be paired by hand.
template <class T>
void find(T& entry, const char* name) {
    entry = reinterpret_cast<T>(wglGetProcAddress(name));
}

class Pbuffers : public testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp at once and the test body is not run, so no test sees the
        // null handles below.
        if (!testsupport::usePrivateDisplay()) GTEST_SKIP() << "no display for a window";
        window_ = openTestWindow(160, 120);
        ASSERT_TRUE(window_);
        // Opening the window leaves its context current. Both handles are kept because every test
        // that draws into a pbuffer has to switch back to them.
        windowDC_ = wglGetCurrentDC();
        windowContext_ = wglGetCurrentContext();
        ASSERT_TRUE(windowDC_ && windowContext_);
        find(calls_.choose, "wglChoosePixelFormatARB");
        find(calls_.create, "wglCreatePbufferARB");
        find(calls_.getDC, "wglGetPbufferDCARB");
        find(calls_.releaseDC, "wglReleasePbufferDCARB");
        find(calls_.destroy, "wglDestroyPbufferARB");
        find(calls_.query, "wglQueryPbufferARB");
        find(calls_.bind, "wglBindTexImageARB");
        find(calls_.release, "wglReleaseTexImageARB");
    }

    // A pbuffer of the size with an RGBA colour buffer that binds to the texture target.
    HPBUFFERARB makePbuffer(int width, int height, int target = WGL_TEXTURE_2D_ARB) {
        // Attributes are name and value pairs, and a single 0 in a name's place ends the list.
        const int attributes[] = {WGL_DRAW_TO_PBUFFER_ARB, 1, WGL_BIND_TO_TEXTURE_RGBA_ARB, 1, WGL_ALPHA_BITS_ARB, 8, 0};
        int format = 0;
        UINT count = 0;
        // The call also succeeds when no format matches, so the count has to be checked as well.
        // Callers see either failure as a null pbuffer.
        if (!calls_.choose(windowDC_, attributes, nullptr, 1, &format, &count) || count != 1) return nullptr;
        const int bufferAttributes[] = {WGL_TEXTURE_FORMAT_ARB, WGL_TEXTURE_RGBA_ARB, WGL_TEXTURE_TARGET_ARB, target, 0};
        return calls_.create(windowDC_, format, width, height, bufferAttributes);
    }

    // The texels of the texture bound to the target, as RGBA bytes.
    static std::vector<unsigned char> texels(GLenum target, int width, int height) {
        // Four bytes per texel: texel (x, y) starts at (y * width + x) * 4. The size must be that
        // of the texture's level 0, since glGetTexImage writes the whole level whatever the vector
        // holds.
        std::vector<unsigned char> bytes(static_cast<std::size_t>(width * height * 4));
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(target, 0, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
        return bytes;
    }

    // Clears the pbuffer through its own context to the colour, then returns to the window's.
    void clearPbuffer(HPBUFFERARB pbuffer, HGLRC context, float r, float g, float b) {
        // The pbuffer's context is still current on return, so each caller switches back to the
        // window before it binds or reads. A failed assertion here leaves only this helper; the
        // test itself goes on.
        ASSERT_TRUE(wglMakeCurrent(calls_.getDC(pbuffer), context));
        // glClear respects the scissor rectangle, and the tests expect the colour right into the
        // last texel.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(r, g, b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    std::unique_ptr<KWindow> window_;
    HDC windowDC_ = nullptr;
    HGLRC windowContext_ = nullptr;
    Calls calls_;
};

TEST_F(Pbuffers, TheExtensionsAndTheirEntryPointsAreThere) {
    auto extensions = reinterpret_cast<const char* (*)(HDC)>(wglGetProcAddress("wglGetExtensionsStringARB"));
    ASSERT_TRUE(extensions);
    std::string list = extensions(windowDC_);
    for (const char* name : {"WGL_ARB_pbuffer", "WGL_ARB_render_texture", "WGL_ARB_pixel_format"})
        EXPECT_NE(list.find(name), std::string::npos) << name;
    // The other tests call these entries without looking at them first, so a null one is reported
    // here by itself.
    EXPECT_TRUE(calls_.choose && calls_.create && calls_.getDC && calls_.releaseDC && calls_.destroy && calls_.query &&
                calls_.bind && calls_.release);
}

TEST_F(Pbuffers, PixelFormatsAreFoundForWhatCanBeServed) {
    // The format is compared only where the count is not 0; the cases without a match carry a 0
    // there.
    struct Case {
        const char* what;
        std::vector<int> attributes;
        UINT count;
        int format;
    };
    const Case cases[] = {
        {"rgba pbuffer", {WGL_DRAW_TO_PBUFFER_ARB, 1, WGL_ALPHA_BITS_ARB, 8, WGL_DOUBLE_BUFFER_ARB, 0, 0}, 1,
         kPbufferFormatRGBA},
        {"rgb pbuffer with depth", {WGL_DRAW_TO_PBUFFER_ARB, 1, WGL_DEPTH_BITS_ARB, 16, 0}, 1, kPbufferFormatRGBDepth},
        {"double-buffered pbuffer", {WGL_DRAW_TO_PBUFFER_ARB, 1, WGL_DOUBLE_BUFFER_ARB, 1, 0}, 0, 0},
        {"16-bit alpha", {WGL_DRAW_TO_PBUFFER_ARB, 1, WGL_ALPHA_BITS_ARB, 16, 0}, 0, 0},
        {"no OpenGL", {WGL_SUPPORT_OPENGL_ARB, 0, 0}, 0, 0},
        {"window", {WGL_DRAW_TO_WINDOW_ARB, 1, WGL_DOUBLE_BUFFER_ARB, 1, 0}, 1, 1},
    };
    for (const Case& c : cases) {
        // Room for two formats lets a second match show as a count of 2 instead of being cut off
        // at 1.
        int formats[2] = {};
        // No case expects 9, so a call that never writes the count fails the comparison.
        UINT count = 9;
        EXPECT_TRUE(calls_.choose(windowDC_, c.attributes.data(), nullptr, 2, formats, &count)) << c.what;
        EXPECT_EQ(count, c.count) << c.what;
        if (c.count > 0) {
            EXPECT_EQ(formats[0], c.format) << c.what;
        }
    }
}

TEST_F(Pbuffers, DrawingGoesIntoThePbufferAndFromThereIntoTheBoundTexture) {
    // The window is blue and the pbuffer will be red, so a clear that lands in the wrong buffer
    // shows up in the read-back below.
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    HPBUFFERARB pbuffer = makePbuffer(64, 32);
    ASSERT_TRUE(pbuffer);
    // Starting at 1 makes sure that the query really writes the 0 expected of a pbuffer that is
    // not lost.
    int width = 0, height = 0, lost = 1;
    EXPECT_TRUE(calls_.query(pbuffer, WGL_PBUFFER_WIDTH_ARB, &width));
    EXPECT_TRUE(calls_.query(pbuffer, WGL_PBUFFER_HEIGHT_ARB, &height));
    EXPECT_TRUE(calls_.query(pbuffer, WGL_PBUFFER_LOST_ARB, &lost));
    EXPECT_EQ(width, 64);
    EXPECT_EQ(height, 32);
    EXPECT_EQ(lost, 0);
    HDC dc = calls_.getDC(pbuffer);
    HGLRC context = wglCreateContext(dc);
    ASSERT_TRUE(context);
    clearPbuffer(pbuffer, context, 1, 0, 0);
    // clearPbuffer asked for the device context again, so this also requires getDC to hand out the
    // same handle each time.
    EXPECT_EQ(wglGetCurrentDC(), dc);
    EXPECT_FALSE(calls_.bind(pbuffer, WGL_FRONT_LEFT_ARB)) << "not while its own context is current";
    ASSERT_TRUE(wglMakeCurrent(windowDC_, windowContext_));

    // The window kept its blue.
    unsigned char bytes[4] = {};
    glReadPixels(10, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, bytes);
    EXPECT_EQ(bytes[2], 255);
    EXPECT_EQ(bytes[0], 0);

    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The storage has the pbuffer's size but undefined texels, so the red read back has to come
    // from the bind.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 64, 32, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Releasing succeeds even though nothing has been bound yet.
    EXPECT_TRUE(calls_.release(pbuffer, WGL_FRONT_LEFT_ARB));
    ASSERT_TRUE(calls_.bind(pbuffer, WGL_FRONT_LEFT_ARB));
    std::vector<unsigned char> red = texels(GL_TEXTURE_2D, 64, 32);
    EXPECT_EQ(red[0], 255);
    EXPECT_EQ(red[1], 0);
    // The last texel of 64x32: (31 * 64 + 63) * 4 = 8188, the red byte of the final four in 8192.
    // With the first texel it shows that the whole area was copied.
    EXPECT_EQ(red[(31 * 64 + 63) * 4], 255);
    EXPECT_FALSE(calls_.bind(pbuffer, 0x1234)) << "an unknown buffer";

    EXPECT_TRUE(wglDeleteContext(context));
    EXPECT_EQ(calls_.releaseDC(pbuffer, dc), 1);
    EXPECT_TRUE(calls_.destroy(pbuffer));
    // A destroyed handle is refused from here on, by a second destroy and by a query alike.
    EXPECT_FALSE(calls_.destroy(pbuffer));
    EXPECT_FALSE(calls_.query(pbuffer, WGL_PBUFFER_WIDTH_ARB, &width));
    glDeleteTextures(1, &texture);
}

TEST_F(Pbuffers, ARectangleTargetIsCopiedInTexels) {
    HPBUFFERARB pbuffer = makePbuffer(128, 64, WGL_TEXTURE_RECTANGLE_NV);
    ASSERT_TRUE(pbuffer);
    HGLRC context = wglCreateContext(calls_.getDC(pbuffer));
    clearPbuffer(pbuffer, context, 0, 1, 0);
    ASSERT_TRUE(wglMakeCurrent(windowDC_, windowContext_));
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_RECTANGLE, texture);
    // A texture still without storage takes the pbuffer's size.
    ASSERT_TRUE(calls_.bind(pbuffer, WGL_FRONT_LEFT_ARB));
    GLint width = 0;
    // No glTexImage2D call was made in this test, so a width of 128 can only come from the bind.
    glGetTexLevelParameteriv(GL_TEXTURE_RECTANGLE, 0, GL_TEXTURE_WIDTH, &width);
    EXPECT_EQ(width, 128);
    std::vector<unsigned char> green = texels(GL_TEXTURE_RECTANGLE, 128, 64);
    EXPECT_EQ(green[1], 255);
    EXPECT_EQ(green[0], 0);
    wglDeleteContext(context);
    calls_.destroy(pbuffer);
    glDeleteTextures(1, &texture);
}

TEST_F(Pbuffers, APbufferOutlivesTheContextItWasDrawnThrough) {
    HPBUFFERARB pbuffer = makePbuffer(32, 32);
    ASSERT_TRUE(pbuffer);
    HGLRC context = wglCreateContext(calls_.getDC(pbuffer));
    // A second context on the window, as a re-created window has.
    HGLRC second = wglCreateContext(windowDC_);
    ASSERT_TRUE(second);
    // With the second context current, the pbuffer is first drawn into while that one is in use,
    // not the context it was created under.
    ASSERT_TRUE(wglMakeCurrent(windowDC_, second));
    clearPbuffer(pbuffer, context, 1, 1, 0);
    ASSERT_TRUE(wglMakeCurrent(windowDC_, second));
    // The context deleted here is the current one, which leaves the thread with none. The window's
    // first context must be made current before any further GL call.
    EXPECT_TRUE(wglDeleteContext(second));
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    // Back through the window's first context: the pbuffer still draws and still binds.
    ASSERT_TRUE(wglMakeCurrent(windowDC_, windowContext_));
    // A new colour tells this drawing from the earlier one: leftover yellow would read 255, 255, 0
    // where cyan reads 0, 255, 255.
    clearPbuffer(pbuffer, context, 0, 1, 1);
    ASSERT_TRUE(wglMakeCurrent(windowDC_, windowContext_));
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    ASSERT_TRUE(calls_.bind(pbuffer, WGL_FRONT_LEFT_ARB));
    std::vector<unsigned char> cyan = texels(GL_TEXTURE_2D, 32, 32);
    EXPECT_EQ(cyan[0], 0);
    EXPECT_EQ(cyan[1], 255);
    EXPECT_EQ(cyan[2], 255);
    // Destroying the pbuffer leaves its context drawing nowhere.
    EXPECT_TRUE(calls_.destroy(pbuffer));
    EXPECT_FALSE(wglMakeCurrent(calls_.getDC(pbuffer), context));
    // Destroying the pbuffer does not delete the context made for it; that still has to be done
    // separately and still succeeds.
    EXPECT_TRUE(wglDeleteContext(context));
    glDeleteTextures(1, &texture);
}

}  // namespace
