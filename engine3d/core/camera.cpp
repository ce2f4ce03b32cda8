// Camera objects: view building, viewports, backdrops, render targets and clip planes.
#include "engine3d/core/camera.h"

#include <algorithm>
#include <cmath>

#include "engine3d/core/camera_table.h"
#include "engine3d/core/image.h"
#include "engine3d/core/image_table.h"
#include "engine3d/core/object_table.h"
#include "framework/window/KWindowD3D11.h"
#include "framework/window/KWindowD3D9.h"
#include "platform/com/com.h"
#include "platform/d3d11/d3d11.h"

namespace {

// Turns a camera's position and angles, or a given orientation matrix, into a view matrix, and
// directs drawing into an image or the screen on Direct3D 9 and Direct3D 11. The base class does
// the matrix work; the two device classes create, bind and release the targets. Direct3D 9 cameras
// share one set of depth surfaces, while each Direct3D 11 camera owns its textures and shares the
// saved screen views. A target is created first, then bound before drawing, and the back buffer is
// restored afterwards. The closing functions drop and retake the shared surfaces around a device
// loss.
constexpr float kRadiansPerDegree = 0.017453292f;

// One set for every Direct3D 9 camera: the device's own surfaces and the depth surfaces that
// camera targets share.
struct sharedSurfaces {
    IDirect3DSurface9* backBuffer = nullptr;
    IDirect3DSurface9* defaultDepth = nullptr;
    IDirect3DSurface9* targetDepth = nullptr;
    // The sizes let ensureDepth decide whether a surface can serve another camera, so they must
    // change together with the surface pointers.
    int targetDepthWidth = 0, targetDepthHeight = 0;
    IDirect3DSurface9* multisampleDepth = nullptr;
    int multisampleDepthWidth = 0, multisampleDepthHeight = 0;
} shared;

IDirect3DDevice9* device() { return g_d3d9Device; }

// Fills empty slots only, so later cameras reuse what the first one took. Each Get call adds a
// reference, which camerasDeviceLost gives back.
void takeDeviceSurfaces() {
    if (!device()) return;
    if (!shared.backBuffer) device()->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &shared.backBuffer);
    if (!shared.defaultDepth) device()->GetDepthStencilSurface(&shared.defaultDepth);
}

bool surfaceSize(IDirect3DSurface9* surface, int& width, int& height) {
    D3DSURFACE_DESC desc{};
    if (!surface || surface->GetDesc(&desc) != D3D_OK) return false;
    width = static_cast<int>(desc.Width);
    height = static_cast<int>(desc.Height);
    return true;
}

// Reads the format of whatever target is bound at the moment, falling back to X8R8G8B8.
// GetRenderTarget adds a reference, hence the Release.
D3DFORMAT renderTargetFormat() {
    IDirect3DSurface9* target = nullptr;
    D3DFORMAT format = D3DFMT_X8R8G8B8;
    if (device() && device()->GetRenderTarget(0, &target) == D3D_OK && target) {
        D3DSURFACE_DESC desc{};
        if (target->GetDesc(&desc) == D3D_OK) format = desc.Format;
        target->Release();
    }
    return format;
}

// The first depth format the device takes beside a render target of the given format.
D3DFORMAT depthFormatFor(D3DFORMAT targetFormat) {
    // Direct3D format numbers in order of preference: the search stops at the first one that
    // passes both tests.
    static const int candidates[] = {75, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 40, 41,
                                     50, 51, 52, 60, 61, 62, 63, 64, 70, 71, 73, 80, 77, 79};
    IDirect3D9* d3d = nullptr;
    if (!device() || device()->GetDirect3D(&d3d) != D3D_OK || !d3d) return D3DFMT_UNKNOWN;
    D3DFORMAT found = D3DFMT_UNKNOWN;
    for (int c : candidates) {
        const auto format = static_cast<D3DFORMAT>(c);
        // A format must be usable as a depth surface at all and also pair with this colour format;
        // passing one test does not imply the other.
        if (d3d->CheckDeviceFormat(0, D3DDEVTYPE_HAL, targetFormat, D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE, format) ==
                D3D_OK &&
            d3d->CheckDepthStencilMatch(0, D3DDEVTYPE_HAL, targetFormat, targetFormat, format) == D3D_OK) {
            found = format;
            break;
        }
    }
    d3d->Release();
    return found;
}

// Sets the device viewport to v, cut to a surface of width x height.
void applyCut(const cameraViewport& v, int width, int height) {
    if (!device()) return;
    // The corner is clamped first, then the size to the room left. On a surface 640 wide, x = 600
    // with width 200 becomes width 40. Direct3D 9 refuses a viewport that reaches past its target.
    const int x = std::clamp(v.x, 0, width), y = std::clamp(v.y, 0, height);
    D3DVIEWPORT9 d{static_cast<DWORD>(x), static_cast<DWORD>(y),
                   static_cast<DWORD>(std::clamp(v.width, 0, width - x)),
                   static_cast<DWORD>(std::clamp(v.height, 0, height - y)), v.minZ, v.maxZ};
    device()->SetViewport(&d);
}

void applyCutToBackBuffer(const cameraViewport& v) {
    int w = 0, h = 0;
    if (surfaceSize(shared.backBuffer, w, h)) applyCut(v, w, h);
}

// The caller's state records which clip mode the device has enabled, so a value below 1 means
// there is nothing to switch off.
void clipOff(int& state) {
    if (state < 1) return;
    if (device()) device()->SetRenderState(D3DRS_CLIPPLANEENABLE, 0);
    state = 0;
}

// A depth surface of at least width x height in slot, made again when smaller.
bool ensureDepth(IDirect3DSurface9*& slot, int& slotWidth, int& slotHeight, int width, int height,
                 D3DMULTISAMPLE_TYPE samples, DWORD quality, BOOL discard) {
    // Direct3D 9 accepts a depth surface larger than the colour target, so one surface serves all
    // cameras that fit. A 1024 x 1024 surface is reused for 512 x 256, but a request 2048 wide
    // makes a new one.
    if (slot && slotWidth >= width && slotHeight >= height) return true;
    com::release(slot);
    // With the sizes at 0, a failed creation leaves no stale measurements behind and the next call
    // tries again.
    slotWidth = slotHeight = 0;
    const D3DFORMAT format = depthFormatFor(renderTargetFormat());
    if (device()->CreateDepthStencilSurface(static_cast<UINT>(width), static_cast<UINT>(height), format, samples, quality,
                                            discard, &slot, nullptr) != D3D_OK ||
        !slot)
        return false;
    slotWidth = width;
    slotHeight = height;
    return true;
}

void releaseDepthSurfaces() {
    com::release(shared.targetDepth);
    com::release(shared.multisampleDepth);
    shared.targetDepthWidth = shared.targetDepthHeight = 0;
    shared.multisampleDepthWidth = shared.multisampleDepthHeight = 0;
}

}  // namespace

void matrixToAngles(const Mat4& m, Vec3& out) {
    constexpr float kDegrees = 57.29578f;
    // Rounding can push the element slightly past 1, where asin has no result, so this case
    // returns early with x and z at 0.
    if (std::fabs(m._13) > 1.0f) {
        out = Vec3(0.0f, m._13 * 90.0f, 0.0f);
        return;
    }
    // Fits a row-vector rotation about X, then Y, then Z: there _13 is -sin(y), while _23 and _33
    // share the factor cos(y), as do _12 and _11, so it cancels in the atan2 calls.
    out = Vec3(std::atan2(m._23, m._33) * kDegrees, std::asin(-m._13) * kDegrees, std::atan2(m._12, m._11) * kDegrees);
}

// ---- base ----

cCameraBase::cCameraBase() {
    mat4Identity(projection);
    mat4Identity(view);
    mat4Identity(orientation);
    mat4Identity(customView);
}

void cCameraBase::setViewport(int x, int y, int width, int height, float minZ, float maxZ) {
    fullViewport = viewport = {x, y, width, height, minZ, maxZ};
}

// Changes the current viewport and leaves the full one alone unless the new width exceeds it. With
// a full width of 1280, a width of 640 changes nothing there, while 1920 raises it to 1920.
void cCameraBase::setCurrentViewport(int x, int y, int width, int height, float minZ, float maxZ) {
    viewport = {x, y, width, height, minZ, maxZ};
    if (fullViewport.width < width) fullViewport.width = width;
}

// Left-handed perspective with depth 0 at near and 1 at far; the field of view is vertical and in
// degrees. At 90 degrees _22 is 1, and an aspect of 4/3 makes _11 0.75. Near and far must differ
// and the aspect must not be 0. The device sees the result at the next update or applyProjection.
void cCameraBase::rebuildProjection() {
    const float f = fieldOfView * kRadiansPerDegree;
    Mat4 p;
    std::fill(p.data(), p.data() + 16, 0.0f);
    p._22 = 1.0f / std::tan(f / 2.0f);
    p._11 = p._22 / aspect;
    p._33 = far / (far - near);
    p._34 = 1.0f;
    p._43 = near * far / (near - far);
    projection = p;
}

void cCameraBase::buildView() {
    mat4Identity(view);
    if (useOrientation) {
        Mat4 m;
        // The orientation turns world directions into camera space, so its inverse carries the
        // camera's own axes in world space. A matrix that cannot be inverted falls back to
        // identity axes.
        if (!mat4Inverse(m, nullptr, orientation)) mat4Identity(m);
        vec3TransformCoord(right, Vec3(1, 0, 0), m);
        vec3TransformCoord(up, Vec3(0, 1, 0), m);
        vec3TransformCoord(look, Vec3(0, 0, 1), m);
        Vec3 a;
        // The angles are overwritten to match the matrix, so code that reads them agrees with the
        // view in use.
        matrixToAngles(m, a);
        angleX = a.x;
        angleY = a.y;
        angleZ = a.z;
        Mat4 t;
        mat4Translation(t, -position.x, -position.y, -position.z);
        // Row vectors are multiplied from the left, so the world is first shifted to put the
        // camera at the origin and then rotated.
        view = t * orientation;
        return;
    }
    Mat4 rx, ry, rz;
    mat4RotationX(rx, angleX * kRadiansPerDegree);
    mat4RotationY(ry, angleY * kRadiansPerDegree);
    mat4RotationZ(rz, angleZ * kRadiansPerDegree);
    // The leftmost matrix acts first on a row vector, so the flag picks whether X or Z is applied
    // first.
    const Mat4 r = rotationOrderXYZ ? rx * ry * rz : rz * ry * rx;
    right = Vec3(r._11, r._12, r._13);
    up = Vec3(r._21, r._22, r._23);
    look = Vec3(r._31, r._32, r._33);
    // The axes go into the columns, which transposes the rotation and so inverts it; the last row
    // moves the camera to the origin. With all angles 0 and the camera at z = -10, that row holds
    // z = 10, so the world origin lies 10 units ahead.
    view = Mat4(right.x, up.x, look.x, 0, right.y, up.y, look.y, 0, right.z, up.z, look.z, 0,
                -vec3Dot(position, right), -vec3Dot(position, up), -vec3Dot(position, look), 1);
}

void cCameraBase::update() {
    if (!customViewOn) buildView();
}

// The base has no clip planes: whatever is asked, the mode goes to 0 and the answer is 0 planes.
int cCameraBase::setClipPlane(int mode, float px, float py, float pz, float nx, float ny, float nz) {
    (void)mode, (void)px, (void)py, (void)pz, (void)nx, (void)ny, (void)nz;
    clipMode = 0;
    return 0;
}

bool cCameraBase::setMultisampledTarget(int, int, int) { return false; }

// ---- Direct3D 9 ----

cCameraDX::cCameraDX() { takeDeviceSurfaces(); }

cCameraDX::~cCameraDX() { releaseDeviceTargets(); }

// Copies the device's viewport into the current one; the full viewport is untouched, and a failed
// read changes nothing.
void cCameraDX::readViewport() {
    D3DVIEWPORT9 d{};
    if (!device() || device()->GetViewport(&d) != D3D_OK) return;
    viewport = {static_cast<int32_t>(d.X), static_cast<int32_t>(d.Y), static_cast<int32_t>(d.Width),
                static_cast<int32_t>(d.Height), d.MinZ, d.MaxZ};
}

void cCameraDX::clearRect(int red, int green, int blue) {
    if (!device()) return;
    // The rectangle takes corners, not a size: x = 10 with width 100 ends at 110.
    const D3DRECT r{viewport.x, viewport.y, viewport.x + viewport.width, viewport.y + viewport.height};
    // Each channel keeps its low eight bits, so 256 wraps to 0 instead of spilling into its
    // neighbour.
    const D3DCOLOR c = 0xFF000000u | (static_cast<uint32_t>(red & 0xFF) << 16) |
                       (static_cast<uint32_t>(green & 0xFF) << 8) | static_cast<uint32_t>(blue & 0xFF);
    device()->Clear(1, &r, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, c, 1.0f, 0);
}

// Refuses while the camera still has a target texture, so releaseTarget has to come first. Any
// image already under the number is deleted to make room for the new one.
bool cCameraDX::prepareTarget(int image, int width, int height, int& backBufferFormat) {
    if (targetTexture || !device()) return false;
    if (imageExists(image)) imageDelete(image);
    targetWidth = width;
    targetImage = image;
    targetHeight = height;
    backBufferFormat = renderTargetFormat();
    return true;
}

bool cCameraDX::setRenderTarget(int image, int width, int height, int type, int format) {
    int backBufferFormat = 0;
    if (!prepareTarget(image, width, height, backBufferFormat)) return false;
    // A lockable copy with all mip levels is not made: nothing asks for it on this device.
    if (type == 1) return false;
    // Type 2 uses a fixed format, type 3 the caller's, and other types follow the target bound
    // now.
    const int made = type == 2 ? 21 : type == 3 ? format : backBufferFormat;
    auto* record = static_cast<cImageDataDX*>(imageCreateTarget(image, width, height, made));
    // The type check has to come before the cast below: a record's texture may be a cube or
    // volume, which is no IDirect3DTexture9.
    if (!record || !record->texture || record->texture->GetType() != D3DRTYPE_TEXTURE) return false;
    // The texture pointer is borrowed from the image record with no reference added, whereas
    // GetSurfaceLevel gives the camera a reference of its own that must be released.
    targetTexture = static_cast<IDirect3DTexture9*>(record->texture);
    if (targetTexture->GetSurfaceLevel(0, &targetSurface) != D3D_OK || !targetSurface) return false;
    int w = 0, h = 0;
    surfaceSize(targetSurface, w, h);
    return ensureDepth(shared.targetDepth, shared.targetDepthWidth, shared.targetDepthHeight, w, h,
                       D3DMULTISAMPLE_NONE, 0, TRUE);
}

// A Direct3D 9 texture cannot be multisampled, so the camera draws into a separate surface and
// bindTarget copies that into the image's texture.
bool cCameraDX::setMultisampledTarget(int image, int width, int height) {
    int backBufferFormat = 0;
    if (!prepareTarget(image, width, height, backBufferFormat)) return false;
    auto* record = static_cast<cImageDataDX*>(imageCreateTarget(image, width, height, backBufferFormat));
    if (!record || !record->texture || record->texture->GetType() != D3DRTYPE_TEXTURE) return false;
    targetTexture = static_cast<IDirect3DTexture9*>(record->texture);
    if (device()->CreateRenderTarget(static_cast<UINT>(width), static_cast<UINT>(height),
                                     static_cast<D3DFORMAT>(backBufferFormat), g_d3d9MultiSampleType,
                                     g_d3d9MultiSampleQuality, FALSE, &targetSurface, nullptr) != D3D_OK ||
        !targetSurface)
        return false;
    // Depth and colour must have the same sample type and quality, which is why this surface is
    // kept apart from the plain one.
    if (!ensureDepth(shared.multisampleDepth, shared.multisampleDepthWidth, shared.multisampleDepthHeight, width,
                     height, g_d3d9MultiSampleType, g_d3d9MultiSampleQuality, FALSE))
        return false;
    multisampledTarget = 1;
    return true;
}

// Only the surface is released, since the texture belongs to the image. The image number is
// remembered before it is cleared.
void cCameraDX::releaseTarget() {
    previousTargetImage = targetImage;
    targetImage = 0;
    targetTexture = nullptr;
    com::release(targetSurface);
}

void cCameraDX::releaseDeviceTargets() {
    com::release(targetSurface);
    if (copyTexture) {
        targetTexture = nullptr;
        com::release(copyTexture);
        com::release(copySurface);
    }
}

// Setting a render target resets the viewport to the whole surface, so setTargetViewport has to
// follow this call, not precede it.
bool cCameraDX::bindTarget() {
    if (!device()) return true;
    if (multisampledTarget) {
        device()->SetRenderTarget(0, targetSurface);
        device()->SetDepthStencilSurface(shared.multisampleDepth);
        // The image shows what the camera drew the frame before.
        IDirect3DSurface9* level = nullptr;
        if (targetTexture && targetTexture->GetSurfaceLevel(0, &level) == D3D_OK && level) {
            // Must run before the camera clears the surface, or the picture would be lost. The
            // copy also resolves the samples into one value per pixel.
            device()->StretchRect(targetSurface, nullptr, level, nullptr, D3DTEXF_NONE);
            level->Release();
        }
    } else {
        device()->SetRenderTarget(0, targetSurface);
        device()->SetDepthStencilSurface(shared.targetDepth);
    }
    if (copySurface) device()->StretchRect(targetSurface, nullptr, copySurface, nullptr, D3DTEXF_NONE);
    return true;
}

// A custom view goes to the device as given; the stored view, axes and angles are then left as
// they were. The projection is sent either way.
void cCameraDX::update() {
    if (customViewOn) {
        if (device()) {
            device()->SetTransform(D3DTS_VIEW, &customView);
            device()->SetTransform(D3DTS_PROJECTION, &projection);
        }
        return;
    }
    buildView();
    if (device()) {
        device()->SetTransform(D3DTS_VIEW, &view);
        device()->SetTransform(D3DTS_PROJECTION, &projection);
    }
}

void cCameraDX::applyClipPlane(int& state) {
    if (clipMode == 0) {
        clipOff(state);
        return;
    }
    // When the caller's state already equals this mode the device calls are skipped.
    if (clipMode == state || !device()) return;
    float p[4] = {clipPlane[0], clipPlane[1], clipPlane[2], clipPlane[3]};
    // Direct3D 9 reads a clip plane in world space for fixed-function vertices but in clip space
    // under a vertex shader. These two modes therefore carry the plane through view and projection
    // first.
    if (clipMode == 3 || clipMode == 4) {
        const float length = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        // Scales all four numbers, so (0, 2, 0, -6) becomes (0, 1, 0, -3), the same plane. A zero
        // normal gives all zeros instead of a division by 0.
        for (float& v : p) v = length > 0.0f ? v / length : 0.0f;
        // Planes transform by the inverse transpose; row vector times it.
        for (const Mat4* m : {&view, &projection}) {
            Mat4 inverse, t;
            if (!mat4Inverse(inverse, nullptr, *m)) continue;
            mat4Transpose(t, inverse);
            float q[4];
            // With the camera at z = -10 and no rotation, the world plane (0, 0, 1, 0) becomes (0,
            // 0, 1, -10) in view space: the plane z = 0 now lies 10 units ahead.
            for (int c = 0; c < 4; ++c) q[c] = p[0] * t.m[0][c] + p[1] * t.m[1][c] + p[2] * t.m[2][c] + p[3] * t.m[3][c];
            std::copy(q, q + 4, p);
        }
    }
    device()->SetClipPlane(0, p);
    device()->SetRenderState(D3DRS_CLIPPLANEENABLE, 1);
    state = clipMode;
}

// The limits come from the surface that will be drawn to: the camera's own when it has a target
// image, otherwise the back buffer.
void cCameraDX::setTargetViewport() {
    int w = 0, h = 0;
    if (targetImage >= 1 ? surfaceSize(targetSurface, w, h) : surfaceSize(shared.backBuffer, w, h)) applyCut(viewport, w, h);
}

void cCameraDX::setFullViewport() { applyCutToBackBuffer(fullViewport); }

// Pairs the camera's colour surface with the device's own depth surface, unlike bindTarget. The
// viewport comes last because SetRenderTarget resets it.
void cCameraDX::bindTargetFullViewport() {
    int w = 0, h = 0;
    if (!device() || !surfaceSize(targetSurface, w, h)) return;
    device()->SetRenderTarget(0, targetSurface);
    device()->SetDepthStencilSurface(shared.defaultDepth);
    applyCut(fullViewport, w, h);
}

void cCameraDX::clearBackdrop() {
    if (!device()) return;
    // With no rectangles given, Clear covers the current viewport, so that must be set beforehand.
    // Depth is cleared in both cases, colour only while the backdrop is on.
    device()->Clear(0, nullptr, backdropOn == 1 ? D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER : D3DCLEAR_ZBUFFER, backdropColour,
                    1.0f, 0);
}

void cCameraDX::restoreBackBuffer() {
    if (!device() || !shared.backBuffer) return;
    device()->SetRenderTarget(0, shared.backBuffer);
    device()->SetDepthStencilSurface(shared.defaultDepth);
}

// Leaves the device with the full viewport and no clip plane, so drawing after the cameras is not
// cut by the last one.
void cCameraDX::finishCameras(int& state) {
    applyCutToBackBuffer(fullViewport);
    clipOff(state);
}

void cCameraDX::releaseSharedDepth() { releaseDepthSurfaces(); }

void cCameraDX::applyProjection() {
    if (device()) device()->SetTransform(D3DTS_PROJECTION, &projection);
}

int cCameraDX::setClipPlane(int mode, float px, float py, float pz, float nx, float ny, float nz) {
    D3DCAPS9 caps{};
    // A missing device or a failed query counts as 0 planes, which turns clipping off.
    const int planes = device() && device()->GetDeviceCaps(&caps) == D3D_OK ? static_cast<int>(caps.MaxUserClipPlanes) : 0;
    if (planes == 0) {
        clipMode = 0;
        return 0;
    }
    clipMode = mode;
    if (mode != 0) {
        clipPlane[0] = nx;
        clipPlane[1] = ny;
        clipPlane[2] = nz;
        // Puts the given point on the plane: point (0, 5, 0) with normal (0, 1, 0) gives (0, 1, 0,
        // -5). Direct3D keeps the side where the sum is 0 or more, here y >= 5. Nothing reaches
        // the device until applyClipPlane.
        clipPlane[3] = -(px * nx + py * ny + pz * nz);
    }
    return planes;
}

// ---- Direct3D 11 ----

namespace {

// The views bound when the first camera was made: the screen's.
ID3D11RenderTargetView* savedTargetView = nullptr;
ID3D11DepthStencilView* savedDepthView = nullptr;

// Creation and the resolve in bindTarget both take the format from here, as ResolveSubresource
// needs a format that fits both textures.
DXGI_FORMAT colourFormatOf(bool floatColour) {
    return floatColour ? DXGI_FORMAT_R32G32B32A32_FLOAT : DXGI_FORMAT_R8G8B8A8_UNORM;
}

// Returns null when the device refuses, for instance a sample count it lacks; setRenderTarget
// relies on this to try lower counts.
ID3D11Texture2D* makeTexture(int width, int height, DXGI_FORMAT format, UINT samples, UINT bind) {
    D3D11_TEXTURE2D_DESC desc{static_cast<UINT>(width), static_cast<UINT>(height), 1, 1, format, {samples, 0},
                              D3D11_USAGE_DEFAULT, bind, 0, 0};
    ID3D11Texture2D* texture = nullptr;
    if (!g_d3d11Device || g_d3d11Device->CreateTexture2D(&desc, nullptr, &texture) != S_OK) return nullptr;
    return texture;
}

ID3D11DepthStencilView* makeDepthView(ID3D11Texture2D* texture, bool multisampled) {
    D3D11_DEPTH_STENCIL_VIEW_DESC desc{DXGI_FORMAT_D24_UNORM_S8_UINT,
                                       multisampled ? D3D11_DSV_DIMENSION_TEXTURE2DMS : D3D11_DSV_DIMENSION_TEXTURE2D,
                                       0, {0}};
    ID3D11DepthStencilView* view = nullptr;
    if (!texture || g_d3d11Device->CreateDepthStencilView(texture, &desc, &view) != S_OK) return nullptr;
    return view;
}

// Succeeds once the target view exists; the shader view may still be null, so callers check it
// before use. The view dimension must match whether the texture is multisampled.
bool makeColourViews(ID3D11Texture2D* texture, DXGI_FORMAT format, bool multisampled, ID3D11RenderTargetView*& target,
                     ID3D11ShaderResourceView*& shader) {
    D3D11_RENDER_TARGET_VIEW_DESC targetDesc{
        format, multisampled ? D3D11_RTV_DIMENSION_TEXTURE2DMS : D3D11_RTV_DIMENSION_TEXTURE2D, {0}};
    D3D11_SHADER_RESOURCE_VIEW_DESC shaderDesc{
        format, multisampled ? D3D11_SRV_DIMENSION_TEXTURE2DMS : D3D11_SRV_DIMENSION_TEXTURE2D, {0, 1}};
    if (g_d3d11Device->CreateRenderTargetView(texture, &targetDesc, &target) != S_OK || !target) return false;
    g_d3d11Device->CreateShaderResourceView(texture, &shaderDesc, &shader);
    return true;
}

// Direct3D 11 does not allow a texture to be read by a shader and drawn to at once, so the slot is
// emptied before the targets change.
void unbindPixelSlot0() {
    ID3D11ShaderResourceView* none = nullptr;
    g_d3d11Context->PSSetShaderResources(0, 1, &none);
}

}  // namespace

// Reads the bound views while none are saved, so the first camera must be made while the screen's
// views are bound. The call adds references that camerasReleaseShared drops.
cCameraDX11::cCameraDX11() {
    if (g_d3d11Context && !savedTargetView && !savedDepthView)
        g_d3d11Context->OMGetRenderTargets(1, &savedTargetView, &savedDepthView);
}

// releaseDeviceTargets leaves the colour shader view in place, so it is released separately here.
cCameraDX11::~cCameraDX11() {
    releaseDeviceTargets();
    com::release(colourShaderView);
}

void cCameraDX11::releaseColour() {
    com::release(multisampleTexture);
    com::release(multisampleTargetView);
    com::release(multisampleShaderView);
    com::release(colourTexture);
    com::release(colourTargetView);
    com::release(colourShaderView);
}

bool cCameraDX11::setRenderTarget(int image, int width, int height, int type, int format) {
    targetImage = image;
    if (!g_d3d11Device || width <= 0 || height <= 0) return false;
    // A picture for the screen keeps eight bits a channel, as the screen does: a floating-point
    // target is four times the memory to clear, write, blend and read on the software renderer.
    // A target that carries depth in its colour keeps the precision.
    floatColour = format == kCameraTargetFloat;
    const DXGI_FORMAT colourFormat = colourFormatOf(floatColour);
    // A target made again replaces the camera's colour textures; the depth ones stay.
    releaseColour();
    colourTexture = makeTexture(width, height, colourFormat, 1, D3D11_BIND_RENDER_TARGET | D3D11_BIND_SHADER_RESOURCE);
    if (!colourTexture || !makeColourViews(colourTexture, colourFormat, false, colourTargetView, colourShaderView))
        return false;
    // The image number is cleared first, as the other device's cameras do.
    if (imageExists(image)) imageDelete(image);
    auto* record = static_cast<cImageDataDX11*>(imageCreateTarget(image, -1, -1, 21));
    if (record) {
        record->width = width;
        record->height = height;
        record->renderTargetImage = 1;
        // The camera and the image record both hold this view, hence the extra reference: either
        // may release its own without breaking the other.
        record->view = colourShaderView;
        if (colourShaderView) colourShaderView->AddRef();
    }
    targetWidth = width;
    targetHeight = height;
    // Made only when there is none. releaseDeviceTargets drops it, after which the next call makes
    // one at the size then asked for.
    if (!depthTexture) {
        depthTexture = makeTexture(width, height, DXGI_FORMAT_D24_UNORM_S8_UINT, 1, D3D11_BIND_DEPTH_STENCIL);
        depthView = makeDepthView(depthTexture, false);
        if (!depthView) return false;
    }
    sampleCount = 1;
    if (type < 2) return true;
    // Tries the requested count, then lower ones. A request for 5 that fails skips 8 and 6 and
    // goes on to 4, 2 and 1.
    const int tries[] = {type, 8, 6, 4, 2, 1};
    for (int samples : tries) {
        if (samples > type) continue;
        multisampleTexture = makeTexture(width, height, colourFormat, static_cast<UINT>(samples),
                                         D3D11_BIND_RENDER_TARGET | D3D11_BIND_SHADER_RESOURCE);
        if (!multisampleTexture) continue;
        sampleCount = samples;
        break;
    }
    // A device that gives one sample only: the camera draws straight into its picture, as without
    // anti-aliasing, instead of into a second target copied over at every bind (a whole screen
    // copied, and the picture a frame behind).
    if (multisampleTexture && sampleCount == 1) {
        com::release(multisampleTexture);
        return true;
    }
    if (!multisampleTexture ||
        !makeColourViews(multisampleTexture, colourFormat, sampleCount > 1, multisampleTargetView, multisampleShaderView))
        return false;
    if (!multisampleDepthTexture) {
        // Uses the count that was actually obtained, not the one requested, because depth and
        // colour bound together must have equal sample counts.
        multisampleDepthTexture = makeTexture(width, height, DXGI_FORMAT_D24_UNORM_S8_UINT,
                                              static_cast<UINT>(sampleCount), D3D11_BIND_DEPTH_STENCIL);
        multisampleDepthView = makeDepthView(multisampleDepthTexture, sampleCount > 1);
    }
    return multisampleDepthView != nullptr;
}

void cCameraDX11::releaseDeviceTargets() {
    com::release(multisampleTexture);
    com::release(multisampleTargetView);
    com::release(multisampleShaderView);
    com::release(multisampleDepthTexture);
    com::release(multisampleDepthView);
    com::release(colourTexture);
    com::release(colourTargetView);
    com::release(depthTexture);
    com::release(depthView);
}

bool cCameraDX11::bindTarget() {
    if (!g_d3d11Context) return true;
    const float white[4] = {1, 1, 1, 1}, black[4] = {0, 0, 0, 1};
    constexpr int kDepthOfFieldPass = 2;
    const float* clear = renderPass == kDepthOfFieldPass ? black : white;
    unbindPixelSlot0();
    if (multisampleTargetView) {
        // Resolves the last frame's samples into the readable texture before the clear below wipes
        // them, so the image runs one frame behind what is being drawn.
        g_d3d11Context->ResolveSubresource(colourTexture, 0, multisampleTexture, 0, colourFormatOf(floatColour));
        g_d3d11Context->OMSetRenderTargets(1, &multisampleTargetView, multisampleDepthView);
        g_d3d11Context->ClearRenderTargetView(multisampleTargetView, clear);
        if (multisampleDepthView)
            g_d3d11Context->ClearDepthStencilView(multisampleDepthView, D3D11_CLEAR_DEPTH | D3D11_CLEAR_STENCIL, 1.0f, 0);
    } else if (colourTargetView) {
        g_d3d11Context->OMSetRenderTargets(1, &colourTargetView, depthView);
        g_d3d11Context->ClearRenderTargetView(colourTargetView, clear);
        if (depthView) g_d3d11Context->ClearDepthStencilView(depthView, D3D11_CLEAR_DEPTH | D3D11_CLEAR_STENCIL, 1.0f, 0);
    }
    return true;
}

// Slot 0 is emptied first, as in bindTarget, and then the views saved by the first camera are
// bound again.
void cCameraDX11::restoreBackBuffer() {
    if (!g_d3d11Context) return;
    unbindPixelSlot0();
    g_d3d11Context->OMSetRenderTargets(1, &savedTargetView, savedDepthView);
}

// ---- device loss ----

void camerasDeviceLost() {
    // A Direct3D 9 device cannot be reset while references to its back buffer are held, so this
    // has to run before the reset.
    com::release(shared.backBuffer);
    com::release(shared.defaultDepth);
}

// Does nothing when camera 0 does not exist. The old surfaces are released first because
// takeDeviceSurfaces fills empty slots only, and the camera targets are rebuilt once the new ones
// are held.
void camerasDeviceReset() {
    if (!cameraGet(0)) return;
    com::release(shared.backBuffer);
    com::release(shared.defaultDepth);
    takeDeviceSurfaces();
    cameraRecreateTargets();
}

int camerasTargetDepthWidth() { return shared.targetDepthWidth; }
int camerasTargetDepthHeight() { return shared.targetDepthHeight; }

// Drops everything the cameras share on both devices. A Direct3D 11 camera made afterwards saves
// the views bound at that time.
void camerasReleaseShared() {
    releaseDepthSurfaces();
    camerasDeviceLost();
    com::release(savedTargetView);
    com::release(savedDepthView);
}
